#pragma once

#include "shell/config_page.h"

class AlarmPanel;
class DigitalEditor;
class ApplicationShell;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// "E_Digital": one contact input at a time (DigitalInputs
// 0..DigitalCount-1): name, normally open or closed, and four alarm slots
// of the digital flavour on the alarm panel.
class E_DigitalPage : public ConfigPage {
    Q_OBJECT
public:
    explicit E_DigitalPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void ChangeIndex(int16_t newIndex) override;
    void LoadData() override;
    void StoreData() override;

    int16_t index() const { return m_index; }

    QLabel* Titulo = nullptr;
    QLineEdit* Nombre = nullptr;
    QRadioButton* Int_NA = nullptr;
    QRadioButton* Int_NC = nullptr;
    QPushButton* Help = nullptr;
    AlarmPanel* Alarms = nullptr;
    // Name and contact type (the controls above are its own).
    DigitalEditor* Element = nullptr;

private:
    ApplicationShell& m_shell;
    int16_t m_index = 0;
};

// Creates the digital input page and registers it for the tree's digital
// input nodes.
E_DigitalPage* InstallDigitalPage(ApplicationShell& shell);
