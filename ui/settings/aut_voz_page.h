#pragma once

#include "settings/settings_page.h"

class Comms;
class QCheckBox;
class QComboBox;
class QListWidget;
class QProgressBar;

// "Aut_Voz": the telephone numbers whose voice calls the datalogger accepts
// and the macro it then runs (VoiceAuthSettings). The list does not travel
// with the configuration: the page reads and writes it on its own.
class AutVozPage : public SettingsPage {
    Q_OBJECT
public:
    AutVozPage(ApplicationShell& shell, Comms& comms, QWidget* parent = nullptr);

    void LoadText() override;
    void LoadData() override;
    void StoreData() override;

    // Read and Write are enabled while a device that keeps a voice list is
    // connected, no exchange of this page runs and nothing holds the
    // window's lock. Run when the page is shown and when the link, the
    // device information or the lock changes.
    void UpdateButtons();

    void Add_Click();
    void Del_Click();
    void SearchBut_Click();
    void ReadBut_Click();
    void WriteBut_Click();

    QLineEdit* PhoneText = nullptr;
    QListWidget* PhoneList = nullptr;
    QPushButton* Add = nullptr;
    QPushButton* Del = nullptr;
    QPushButton* SearchBut = nullptr;
    QComboBox* PNMacro = nullptr;
    QCheckBox* ACKCheck = nullptr;   // never shown: keeps TelSendAck
    QPushButton* ReadBut = nullptr;
    QPushButton* WriteBut = nullptr;
    QLabel* StateLabel = nullptr;
    QProgressBar* PBar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void exchange(bool write);
    // No exchange of this page runs and nothing holds the window's lock.
    bool exchangeAllowed() const;
    void message(const char* text);
    QStringList shownNumbers() const;

    Comms& m_comms;
    bool m_exchanging = false;
    QLabel* m_phoneLabel = nullptr;
    QLabel* m_macroLabel = nullptr;
};

// Creates the page and registers it for the tree node "Aut_Voz".
AutVozPage* InstallAutVozPage(ApplicationShell& shell, Comms& comms);
