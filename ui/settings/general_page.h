#pragma once

#include "settings/hub_controller.h"
#include "settings/phone_list.h"
#include "shell/config_page.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class AlertWindow;
class ApplicationShell;
class Comms;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;

// "General": the connection hub (port, link, read and write, device
// information, alerts, files, language, help) and the page of the general
// settings with the authorised telephone list. The hub's logic lives in
// HubController, the settings' in phone_list.h; this window only copies its
// controls to and from them.
class GeneralPage : public ConfigPage {
    Q_OBJECT
public:
    GeneralPage(ApplicationShell& shell, HubLink& link, PcClock& pcClock, QWidget* parent = nullptr);
    ~GeneralPage() override;

    // ---- ConfigPage ---------------------------------------------------------
    void LoadText() override;
    void LoadData() override;
    void StoreData() override;
    // Creation: captions, mask list, data, ports, dependent controls.
    void Form_Load() override;
    // Refills the channel-mask list for the selected model (drops the
    // selection).
    void LoadMaskSelection();
    // Selects the SMS-centre option whose number is in the box.
    void CSMCheck();
    // Public so other windows can open or close the link.
    void IniCom_Click();

    HubController& hub() { return m_hub; }
    AlertWindow& alerts() { return *m_alerts; }

    // Asks for a configuration file path: the open dialog, or the save dialog
    // (with the overwrite question) when save is set; "" when cancelled.
    // Tests replace it.
    std::function<QString(bool save, const QStringList& filters)> askFilePath;

    // Controls, for the window's tests and the shell.
    QComboBox* Puerto = nullptr;
    QPushButton* SearchBut = nullptr;
    QCheckBox* ModemCheck = nullptr;
    QLineEdit* CallNum = nullptr;
    QPushButton* IniCom = nullptr;
    QPushButton* Leer = nullptr;
    QPushButton* Escribir = nullptr;
    QLabel* ComStat = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* FirmText = nullptr;
    QLabel* SerialText = nullptr;
    QLabel* VBatText = nullptr;
    QLabel* MaxHText = nullptr;
    QLabel* UsedHText = nullptr;
    QProgressBar* RSSIBar = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* AlertBut = nullptr;
    QToolBar* Toolbar = nullptr;
    QAction* OpenAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* LanguageAction = nullptr;
    QPushButton* Help = nullptr;
    QTimer* TimerComms = nullptr;
    QTimer* Timer1 = nullptr;

    QLineEdit* NameBox = nullptr;
    QLineEdit* SMSCBox = nullptr;
    QRadioButton* CSMOptions[4] = {};   // CSMMovi, CSMVoda, CSMAmen, CSMOtro
    QLineEdit* RENVT = nullptr;
    QLineEdit* RENVN = nullptr;
    QLineEdit* PTLF = nullptr;
    QLineEdit* RestoreText = nullptr;
    QListWidget* ListaTlf = nullptr;
    QLineEdit* NewTlf = nullptr;
    QComboBox* PrioBox = nullptr;
    QComboBox* Privilegios = nullptr;
    QCheckBox* CheckMask = nullptr;
    QRadioButton* MaskInclude = nullptr;
    QRadioButton* MaskExclude = nullptr;
    QListWidget* MaskSelection = nullptr;
    QPushButton* Anadir = nullptr;
    QPushButton* Borrar = nullptr;

    // Button handlers (also driven by the tests).
    void Leer_Click();
    void Escribir_Click();
    void SearchBut_Click();
    void Anadir_Click();
    void Borrar_Click();
    void ListaTlf_DblClick();
    void OpenConfigFile();
    void SaveConfigFile();
    // One tick of the connection timer (the timer calls it every second).
    void TimerComms_Timer();
    // The alert button's caption and weight (every 500 ms).
    void Timer1_Timer();

private:
    void buildHub();
    void buildSettings();
    void refreshHub();
    void syncTarget();
    void setTransferLock(bool locked);
    void setBusyPointer(bool busy);
    void CSMOption_Click(int option);
    void CheckMask_Click();
    void ModemCheck_Click();
    PhoneEditor currentEditor() const;
    void showEditor(const PhoneEditor& editor);
    void resetEditor();
    void checkPhoneList();
    QString tr(const QString& text) const;

    ApplicationShell& m_shell;
    HubController m_hub;
    std::unique_ptr<AlertWindow> m_alerts;
    QStringList m_maskItems;
    bool m_busyPointer = false;
    bool m_transferLock = false;
    // A priority or privilege of the entry being edited that no item offers.
    std::optional<int16_t> m_keptPriority;
    std::optional<int16_t> m_keptPrivilege;
    std::optional<int16_t> m_keptMaskMode;

    QGroupBox* m_framePort = nullptr;
    QGroupBox* m_frameInfo = nullptr;
    QLabel* m_titulo = nullptr;
    QLabel* m_infoLabels[6] = {};   // Label1, Label2, Label4, Label5, Label6, Label7
    QGroupBox* m_settingsFrames[7] = {};   // Nombre, CSM, Reenv, TRenv, Own, Rest, Telefonos
    QLabel* m_label3 = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_label10 = nullptr;
    QLabel* m_label11 = nullptr;
    QLabel* m_label13 = nullptr;
};

// Creates the general page, puts it into the main window, registers it for
// the tree node "General" and fills the shell's hooks that belong to it (the
// hub shown at start-up, the mask list after a model switch, the port kept
// at exit, the command line's file read through the hub's files). Call
// before start(), with hub().files set.
GeneralPage* InstallGeneralPage(ApplicationShell& shell, HubLink& link, PcClock& pcClock);

// Lets the link report to the page: a lost link and changed device
// information.
void ConnectCommsToHub(Comms& comms, GeneralPage& page);
