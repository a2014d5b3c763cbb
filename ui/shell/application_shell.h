#pragma once

#include "settings/hub_controller.h"
#include "shell/main_window.h"
#include "shell/message_prompts.h"
#include "shell/model_choice.h"
#include "shell/nav_tree.h"
#include "shell/qt_translations.h"
#include "shell/store.h"
#include "shell/startup.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class AlertWindow;
class Comms;
class ConfigPage;
class HubController;
class HubLink;
class ModelChoiceDialog;
class PcClock;
class QAction;

// The program's shell put together: the main window, the message-box
// prompts, the start-up and exit sequence and the model choice.
//
// The shell owns the working configuration store and knows the configuration
// pages by their row of Pages(): it shows them at start-up, stores them
// before a file save and shows the store again after a download or an opened
// file, always in the order of that table. The hooks of core() that belong to
// the main window are wired here (tree rebuild and clicks, caption, language
// question, model choice, clearing the store, loading the pages); those of
// the connection hub once it is installed (the command-line file, the port
// kept at exit).
//
// With the hub installed the shell also holds what the whole window shares
// of it: the hub itself (what the connection controls, the tools and the
// factory tests drive the link through), the alert log, the file open and
// save actions and their dialogs, and the lock of the window while the
// device is busy with what the user asked for.
class ApplicationShell : public QObject {
    Q_OBJECT
public:
    // prompts: the prompts to use; the message boxes when null.
    ApplicationShell(SettingsStore& settings, Lang& lang, ModelState& model, DeviceState& device,
                     UserPrompts* prompts = nullptr);
    ~ApplicationShell();

    AppShell& core() { return m_shell; }
    MainWindow& window() { return m_window; }
    ModelChoice& modelChoice() { return m_choice; }
    ConfigStore& store() { return *m_store; }
    // The windows the navigation tree reaches; pages register themselves.
    NavPageTable& pages() { return m_pages; }

    // Puts a configuration page into the main window (hidden, top-left
    // corner) as the window id, registers it for the navigation tree (hide;
    // ChangeIndex; show) and, when its row says so, runs its store when it
    // stops being the active page. The start-up loads it with the others.
    QMdiSubWindow* addConfigPage(NavPage id, ConfigPage* page);
    // The page added as id; null when none was.
    ConfigPage* configPage(NavPage id) const { return m_configPages.value(id); }
    // The pages added, in the order of Pages().
    QList<ConfigPage*> configPages() const;

    // Every page shows the store again: after a download or after a file
    // was read.
    void loadPages();
    // Every page copies its controls into the store (before a file save).
    void storePages();
    // Every page follows the state outside the store that its show and
    // store routines read (ConfigPage::OutsideStateChanged). Run whenever it
    // may have changed: the hub reports a change (the link opened, closed or
    // was lost, the device information was read), the model was switched (by
    // a device or by the user) and the language was chosen. Nothing is done
    // before the pages first showed the store, nor while a transfer holds the
    // window (HubLock::Window): the store is then being read or replaced, and
    // a download shows every page again; the first change the hub reports
    // once it ends catches up. Nor while the hub switches the model (for a
    // device, or for a file whose store the pages are shown next): its next
    // report catches up.
    void pagesFollowState();
    // The boxes the user typed that their field's rule refuses, on the pages
    // the selected model's tree leads to, by name ("element: caption").
    QStringList typedInvalidFields();
    TranslateFn translator();
    // The model choice window; null until start-up has shown it.
    ModelChoiceDialog* modelChoiceDialog() const { return m_choiceDialog; }

    // Shows the model choice at the top-left corner of the client area,
    // creating it on first use (the tree's root node shows it again).
    void showModelChoice();

    // The language question (modal, over parent); Qt's own texts follow the
    // language chosen.
    void askLanguage(QWidget* parent = nullptr);
    QtTranslations& qtTranslations() { return m_qtTranslations; }

    // The start-up sequence; the window is shown by the caller afterwards.
    void start(const QString& commandLine);

    // ---- the connection hub ---------------------------------------------------
    // Creates the hub on the link and wires it to the window and the pages.
    // Call once, before the pages that show it and before start(); set
    // hub().files for the file actions.
    void installHub(HubLink& link, PcClock& pcClock);
    HubController& hub() { return *m_hub; }
    AlertWindow& alerts() { return *m_alerts; }

    // "Abrir", "Guardar" and "Idioma", with the standard keys for open and
    // save, carried by the main window so that they work whichever page is
    // shown (the general page's toolbar shows them). Null before installHub.
    // The three rest, the keys for open and save included, while the hub's
    // lock holds.
    QAction* openAction() const { return m_openAction; }
    QAction* saveAction() const { return m_saveAction; }
    QAction* languageAction() const { return m_languageAction; }
    // The hub's lock now (HubController::lock); None before installHub.
    // Every way in asks it before it starts.
    HubLock lock() const;
    // Applies the hub's lock to the window: the navigation and the pages,
    // the file open and save actions; then tells the windows (lockChanged)
    // when the lock or the link's state (open or not) changed. Runs
    // whenever the hub or the link reports a change.
    void applyLock();
    // A control that starts a request on the device rests (is disabled)
    // while the lock holds, and comes back when it lets go.
    void restWhileLocked(QWidget* control);
    // A window's own exchange keeps the user on it (the firmware update,
    // the probe identifier's read): the navigation tree rests until every
    // hold is let go. Holds are counted; the tree has one owner, this
    // shell, which rests it also while the lock is Window.
    void holdNavigation();
    void releaseNavigation();
    // Opens a configuration file the user picks into the store.
    void OpenConfigFile();
    // Stores every page, refuses while a typed box is invalid, then saves the
    // store to a file the user picks. Both do nothing while the hub's lock
    // holds.
    void SaveConfigFile();
    // Asks for a configuration file path: the open dialog, or the save dialog
    // (with the overwrite question) when save is set; "" when cancelled.
    // Tests replace it.
    std::function<QString(bool save, const QStringList& filters)> askFilePath;

signals:
    // The hub's status, captions, enabled states, progress or device
    // information changed: the connection controls redraw.
    void hubChanged();
    // A configuration file was opened from the toolbar.
    void configFileOpened();
    // A model was selected (the tree is rebuilt): the channel-mask list of
    // the telephone editor is filled for it.
    void modelSwitched();
    // The hub's lock, or whether a link is open, changed: the windows set
    // the enabled state of what they offer on the link. A receiver sends
    // nothing and changes no lock from inside it.
    void lockChanged(HubLock lock);

private:
    QtTranslations m_qtTranslations;
    MessagePrompts m_messagePrompts;
    std::unique_ptr<ConfigStore> m_store = std::make_unique<ConfigStore>();
    NavPageTable m_pages;
    QMap<NavPage, ConfigPage*> m_configPages;
    AppShell m_shell;
    ModelChoice m_choice;
    MainWindow m_window;
    ModelChoiceDialog* m_choiceDialog = nullptr;

    void setBusyPointer(bool busy);
    QString tr(const QString& text);

    std::unique_ptr<HubController> m_hub;
    std::unique_ptr<AlertWindow> m_alerts;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_languageAction = nullptr;
    HubLock m_lock = HubLock::None;
    bool m_linked = false;       // ConnectionActive as the windows were last told
    int m_navigationHolds = 0;
    void applyNavigation();
    bool m_busyPointer = false;
    bool m_pagesShown = false;   // the start-up's first load of the pages ran
    bool m_holdPages = false;    // the hub switches the model (pagesFollowState waits for its report)
};

// Lets the link report to the shell's hub (a lost link and changed device
// information), and the exit end the link.
void ConnectCommsToHub(Comms& comms, ApplicationShell& shell);
