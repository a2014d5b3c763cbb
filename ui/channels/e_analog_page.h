#pragma once

#include "shell/config_page.h"

#include <array>

class AlarmPanel;
class AnalogEditor;
class ApplicationShell;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// "E_Analog": one analog input at a time (AnalogInputs 0..AnalogCount-1):
// name, unit, electrical interface with the board's jumper picture, input
// range and its engineering values, group, and four alarm slots on the
// alarm panel. What it offers follows the selected model at every
// activation.
class E_AnalogPage : public ConfigPage {
    Q_OBJECT
public:
    explicit E_AnalogPage(ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    void ChangeIndex(int16_t newIndex) override;
    void LoadData() override;
    void StoreData() override;

    // The page became the active window: the model's layout, then LoadData.
    void Form_Activate();

    int16_t index() const { return m_index; }
    int16_t currentInterface() const;
    // The jumper picture shown: 0 the empty jumper block, 1..5 as the
    // options set them.
    int jumperPicture() const { return m_picture; }

    QLabel* Titulo = nullptr;
    QLineEdit* Nombre = nullptr;
    QLineEdit* Unidad = nullptr;
    // By option: No habil., 4/20mA, 0-5V, 0-10V, Presion.
    std::array<QRadioButton*, 5> Interfaces{};
    QLabel* Label11 = nullptr;
    QLabel* Jumper = nullptr;
    QLineEdit* IE = nullptr;
    QLineEdit* FE = nullptr;
    QLineEdit* EqIE = nullptr;
    QLineEdit* EqFE = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Grupo = nullptr;
    QPushButton* Help = nullptr;
    QLabel* Notice = nullptr;
    AlarmPanel* Alarms = nullptr;
    // Name, unit, interface and scale (the controls above are its own).
    AnalogEditor* Element = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The options, the jumpers and the range go with the model
    // (E_Analog::LayoutFor); what the page stores does not.
    bool shownUnderOtherState() const override;
    void showStoreAgain() override;

private:
    // An option became the selected one: its jumper picture, if it has one.
    void interfaceSelected(int16_t code);
    void setPicture(int picture);

    ApplicationShell& m_shell;
    int16_t m_index = 0;
    int m_picture = 0;
    QGroupBox* m_frameGrupo = nullptr;
    QString m_persistCaption;
    QString m_shownModel;   // the model Form_Activate last laid the page out for
};

// Creates the analog input page and registers it for the tree's analog
// input nodes.
E_AnalogPage* InstallAnalogPage(ApplicationShell& shell);

// The jumper pictures (133 x 149): 0 the block with no jumper fitted, 1..5
// the jumpers fitted as each option and model needs them.
QPixmap JumperPixmap(int picture);
