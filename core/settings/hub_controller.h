#pragma once

#include "link/comms.h"
#include "link/pc_clock.h"
#include "shell/device_state.h"
#include "shell/hub_lock.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/translate_fn.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The connection hub without its window: the request flags that the buttons
// set, the one-second tick that serves them through the link, the status
// texts, the progress of a transfer and the device checks made when a link
// opens. The connection controls own a timer that calls Tick() every second
// and redraw whenever the hub reports a change.

// Progress of a download or upload: the bar's maximum and position.
using HubProgressFn = std::function<void(int max, int value)>;

// What the hub needs of the link to the device. The program's adapter runs
// these on the link object and the device requests; tests use a fake.
class HubLink {
public:
    virtual ~HubLink() = default;

    // A port is open.
    virtual bool isOpen() const = 0;
    // A device operation runs; every other one would fail at once.
    virtual bool busy() const = 0;
    // Forgets a busy flag left behind by an earlier link.
    virtual void clearBusy() = 0;
    // An exchange the user started holds the link (a tool, a page's
    // request): not a refresh such as readInfo().
    virtual bool userExchange() const = 0;

    // The serial devices that can be opened, by name. Never while open.
    virtual QStringList scanPorts() = 0;
    // Opens the link on port (a name or a path): over a cable when number is
    // empty, else by dialling number through a modem. True when the device
    // accepted the link.
    virtual bool start(const QString& port, const QString& number) = 0;
    // Closes the link, hanging up the modem first when modem is true.
    virtual void close(bool modem) = 0;

    // Device information into DeviceState; the labels the page shows.
    virtual void readInfo() = 0;
    virtual DeviceInfoLabels infoLabels() const = 0;
    // Totalizer counts into DeviceState::FlowTotals.
    virtual bool readTotalCount() = 0;
    // Channel names and units for the live view.
    virtual bool readIOParameter() = 0;
    // The device clock into DeviceState::DeviceClock; true only when the
    // clock was read.
    virtual bool readDeviceRTC() = 0;
    // Sets the device clock to the PC's; true when the device confirmed.
    virtual bool writeDeviceRTC() = 0;

    // Downloads the whole configuration. True when it arrived whole: the
    // working store has been replaced by it. False leaves the working store
    // exactly as it was. Refused, with nothing sent, while the device has not
    // reported its features on this link (the hub asks for them first).
    virtual bool readConf(const HubProgressFn& progress) = 0;
    // Uploads the working store. True when the device confirmed the line
    // count. A store holding texts the device cannot take, or built for
    // another model than the connected device's, is refused before anything
    // is sent (the adapter tells the user why); so is any upload while the
    // device has not reported its features on this link.
    virtual bool writeConf(const HubProgressFn& progress) = 0;
};

// What opening a configuration file gave.
struct HubFileOpenResult {
    bool read = false;        // the file was read into the store
    QString switchedTo;       // model selected for the file; empty when none
};

// Configuration files as the hub opens and saves them (the toolbar).
class HubFiles {
public:
    virtual ~HubFiles() = default;
    // Reads the file into the store, announcing a switch to another model
    // first when deviceWarn is set; a refused or unreadable file changes
    // nothing and has been reported to the user. With linkOpen a file of
    // another model than the selected one is refused (the model is the
    // connected device's).
    virtual HubFileOpenResult open(const QString& path, bool deviceWarn, bool linkOpen) = 0;
    // Writes the store to the file, as it stands while device is the link's
    // state; false when it could not be written or must not be (the user has
    // been told, an existing file is left intact).
    virtual bool save(const QString& path, const DeviceState& device) = 0;
    // Why the store must not be saved under the selected model (another
    // model's configuration), as the message save would show; empty when it
    // may be saved.
    virtual QString saveRefusal() const = 0;
};

// What the hub asks of the windows around it. An empty hook does nothing.
struct HubHooks {
    // Alert log: one alert (the window is not opened), and emptying it.
    std::function<void(const QString& text)> addAlert;
    std::function<void()> clearAlerts;
    // Selects the model with this display name and refreshes the tree, the
    // mask list and the caption (the store is not cleared).
    std::function<void(const QString& model)> switchModel;
    // The general page copies its controls into the store (before an upload
    // and a file save).
    std::function<void()> storeGeneralPage;
    // Every page copies its controls into the store (before a file save, so
    // the file holds what the pages show). Without it, the general page alone.
    std::function<void()> storePages;
    // The store was replaced behind the pages (a download, an opened file):
    // every page shows it again.
    std::function<void()> reloadPages;
    // After a file was opened: the general page selects its SMS-centre
    // option and its first telephone.
    std::function<void()> fileOpened;
    // The boxes of every page painted red now, by name. An upload or a file
    // save names them and does not start.
    std::function<QStringList()> invalidFields;
    // The configuration shown now came from this file (opened or saved), or
    // from the device ("" after a download): the window shows its name.
    std::function<void(const QString& path)> documentChanged;
    // Status, captions, enabled states, progress or device information
    // changed: the window redraws.
    std::function<void()> changed;
};

// Where the next connection goes: the port (system name or path) and,
// through a modem, the number to dial.
struct ConnectTarget {
    QString port;
    bool modem = false;
    QString number;
};

// Feature alerts: the bit, the sentence and whether only the PVA410 is
// checked for it.
struct FeatureAlert {
    int32_t bit;
    const char* tail;
    bool pva410Only;
};
const QList<FeatureAlert>& FeatureAlerts();

// The configuration file filter of the hub's file dialogs, before
// translation: "description|patterns|description|patterns".
// The name a file is saved under: path itself, or path + ".bvk" when its
// file name has no extension ("test1" gives "test1.bvk").
QString WithConfigFileSuffix(const QString& path);
inline constexpr const char* ConfigFileFilter =
    "Archivo de configuracion BVK (*.bvk)|*.bvk|Todos los ficheros (*.*)|*.*";
// Such a filter as the name filters of a file dialog, one per pair: the
// description, with " (" patterns ")" added when it does not name them.
// Patterns separated by ";" are separated by blanks.
QStringList FileDialogFilters(const QString& pipeFilter);

// The clock is offered for synchronisation when it is more than this far
// from the PC clock.
inline constexpr qint64 ClockToleranceSeconds = 10 * 60;

class HubController {
public:
    HubController(HubLink& link, PcClock& pcClock, UserPrompts& prompts, DeviceState& device,
                  const ModelState& model, TranslateFn translate = {});

    HubHooks hooks;
    // The port and modem choice; the page keeps it up to date.
    ConnectTarget target;
    // Configuration files; without them open and save do nothing.
    HubFiles* files = nullptr;

    // ---- buttons (they only set requests; the tick serves them) ------------
    // IniCom: open the link when none is open, else close it.
    void IniCom_Click();
    // "Leer conf.": download the configuration.
    void Leer_Click();
    // "Escribir conf.": the general page stores its controls, then upload.
    // Refused for a box painted red: the status line then says "Error!".
    // Both are ignored, nothing asked for, with no link and while anything
    // holds the lock. A transfer runs only by the features the device
    // reported on this link: while they are unknown it asks for the device
    // information once more, and if they stay unknown it is refused, with a
    // message, nothing sent and the configuration unchanged.
    void Escribir_Click();
    // "Buscar puertos": the serial devices found, or nothing while a link is
    // open, opening or closing (the list is then left as it is).
    std::optional<QStringList> SearchPorts();

    // The captions again in the language selected now (the page's LoadText;
    // the hub is made before the language is read).
    void LoadText();

    // The hub became or stopped being the active window.
    void setFormActive(bool active);
    bool formActive() const { return FormActive; }

    // The one-second tick: serves a start request, then (connected and
    // active) a pending upload, a pending download, and refreshes the
    // device information. A tick that falls due while another still waits
    // on the device does nothing.
    void Tick();
    // A tick is working: the link is the hub's, between its requests too.
    bool ticking() const { return m_inTick; }

    // The link dropped on its own (carrier lost, port gone): the hub shows
    // the closed state and forgets pending transfers.
    void LinkLost();
    // The device information changed outside the tick (a link reset).
    void refreshInfo();

    // ---- toolbar --------------------------------------------------------------
    // While the window is locked (lock() is not None) the file calls below
    // do nothing.
    // Opens a configuration file (the path the dialog gave) into the store.
    void OpenConfigFile(const QString& path);
    // Reads the configuration file named on the command line at start-up:
    // the same without the general page's SMS-centre and list selection
    // (the page is loaded afterwards).
    void RestoreConfigFile(const QString& path, bool deviceWarn);
    // Saves the store (the general page's edits first) to path, with the
    // ".bvk" extension added when the name has none; nothing for an empty
    // path. True when written.
    bool SaveConfigFile(const QString& path);
    // When any page holds a box painted red: names them in a message and
    // returns true (the upload or save must not start).
    bool RefuseInvalidFields();
    // RefuseInvalidFields, then the files' refusal of another model's
    // configuration (HubFiles::saveRefusal), told to the user: true when the
    // save must not start. Asked before a file name is.
    bool RefuseSave();

    // ---- state for the window ----------------------------------------------
    bool startPending() const { return StartPending; }
    bool readPending() const { return ReadPending; }
    bool writePending() const { return WritePending; }
    bool connected() const { return m_device.ConnectionActive; }
    // ComStat.
    const QString& status() const { return m_status; }
    // IniCom: "Iniciar comunicacion" / "Cerrar comunicacion".
    const QString& iniComCaption() const { return m_iniComCaption; }
    // Leer and Escribir enabled: a link is up and nothing holds the lock (no
    // transfer asked for or running, the link neither opening nor closing,
    // no other exchange of the user's on it).
    bool transferButtonsEnabled() const { return m_transferButtons && lock() == HubLock::None; }
    // A download or upload runs.
    bool transferRunning() const { return m_transferRunning; }
    // The window's lock now (shell/hub_lock.h says what each level rests):
    // Window while a transfer is asked for or runs, Link from an accepted
    // click on IniCom until the tick has opened or closed the link, Files
    // while the link reports an exchange the user started.
    HubLock lock() const;
    // The hourglass pointer: a request waits or an operation runs.
    bool busyPointer() const { return m_busyOps > 0 || StartPending || ReadPending || WritePending; }
    // "Buscar puertos" does something: no link open, none opening or
    // closing (probing reopens the link's one port).
    bool canSearchPorts() const { return !m_device.ConnectionActive && lock() == HubLock::None; }
    int progressMax() const { return m_progressMax; }
    int progressValue() const { return m_progressValue; }
    const DeviceInfoLabels& infoLabels() const { return m_labels; }

private:
    void serveStart();
    void connectSequence();
    void showClosed();
    void CheckConnectedModel();
    void CheckClock(bool clockRead);
    // Raises the alerts of the features the device reported it lacks, once
    // per link; while the features are unknown they stay owed.
    void CheckFirmwareFeatures();
    // Reads the device information (labels, and the alerts still owed).
    void refreshDeviceInfo();
    void openFile(const QString& path, bool deviceWarn, bool fromHub);
    void runTransfer(bool upload);
    void transfer(bool upload);
    void setProgress(int max, int value);
    void notify();
    QString tr(const QString& text) const { return TranslateWith(m_translate, text); }

    HubLink& m_link;
    PcClock& m_pcClock;
    UserPrompts& m_prompts;
    DeviceState& m_device;
    const ModelState& m_model;
    TranslateFn m_translate;

    bool StartPending = false;
    bool ReadPending = false;
    bool WritePending = false;
    bool FormActive = false;

    QString m_status;
    QString m_iniComCaption;
    bool m_transferButtons = false;
    bool m_transferRunning = false;
    int m_busyOps = 0;
    bool m_inTick = false;
    bool m_featureAlertsOwed = false;   // connected, the features not yet reported
    int m_progressMax = 100;
    int m_progressValue = 0;
    DeviceInfoLabels m_labels;
};
