#pragma once

#include "shell/config_page.h"

class ApplicationShell;
class ConnectionPanel;
class PhoneListEditor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

// "General": the page of the general settings (device name, SMS centre,
// resends, own number, restore text and the authorised telephone list). The
// connection controls stand on it beside the settings, and its heading
// carries the toolbar of the configuration files and the language; both
// work through the application shell's hub. The settings' rules live in
// phone_list.h; this page only copies its controls to and from the store.
class GeneralPage : public ConfigPage {
    Q_OBJECT
public:
    // The shell's hub must be installed (ApplicationShell::installHub).
    explicit GeneralPage(ApplicationShell& shell, QWidget* parent = nullptr);

    // ---- ConfigPage ---------------------------------------------------------
    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // Creation (the captions are written just before): mask list, data,
    // ports, dependent controls.
    void Form_Load() override;
    // Selects the SMS-centre option whose number is in the box.
    void CSMCheck();

    ConnectionPanel* connection() const { return m_connection; }
    PhoneListEditor* phones() const { return m_phones; }

    // Controls, for the window's tests.
    QToolBar* Toolbar = nullptr;
    QPushButton* Help = nullptr;
    QLineEdit* NameBox = nullptr;
    QLineEdit* SMSCBox = nullptr;
    QRadioButton* CSMOptions[4] = {};   // CSMMovi, CSMVoda, CSMAmen, CSMOtro
    QLineEdit* RENVT = nullptr;
    QLineEdit* RENVN = nullptr;
    QLineEdit* PTLF = nullptr;
    QLineEdit* RestoreText = nullptr;

protected:
    // The telephone list names the channels 29..60 as the model does ("EX"
    // on the J400, "MB" elsewhere); both name the same channel when stored.
    bool shownUnderOtherState() const override;

private:
    void buildSettings();
    void CSMOption_Click(int option);
    QString tr(const QString& text) const;

    ApplicationShell& m_shell;
    ConnectionPanel* m_connection = nullptr;
    PhoneListEditor* m_phones = nullptr;

    QLabel* m_titulo = nullptr;
    QGroupBox* m_settingsFrames[6] = {};   // Nombre, CSM, Reenv, TRenv, Own, Rest
    QLabel* m_label3 = nullptr;
    bool m_shownJ400 = false;   // the list was last shown for the J400
};

// Creates the general page, puts it into the main window and registers it
// for the tree node "General". Call before start(), once the shell's hub is
// installed.
GeneralPage* InstallGeneralPage(ApplicationShell& shell);
