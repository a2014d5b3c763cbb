#pragma once

#include "shell/config_page.h"

#include <functional>

class AlarmPanel;
class ApplicationShell;
class Comms;
class FlowEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QVBoxLayout;
class SetTotalDialog;

// "Caudal": one pulse flow meter at a time (FlowInputs 0..FlowCount-1):
// name, unit, interface, time base, pulse ratio, the totalizer count with
// its dialog, and its four alarm slots on the alarm panel.
class CaudalPage : public ConfigPage {
    Q_OBJECT
public:
    CaudalPage(ApplicationShell& shell, Comms& comms, QWidget* parent = nullptr);

    void LoadText() override;
    void ChangeIndex(int16_t newIndex) override;
    void LoadData() override;
    void StoreData() override;

    int16_t index() const { return m_index; }
    int16_t currentInterface() const { return m_currentInterface; }

    // Shows the totalizer dialog of the meter shown; tests replace how it
    // is run (the program runs it modally). Nothing while the window's lock
    // holds (the button rests then).
    void BotonModificar_Click();
    std::function<void(SetTotalDialog&)> runTotalDialog;

    QLabel* Titulo = nullptr;
    QLineEdit* Nombre = nullptr;
    QLineEdit* Unidad = nullptr;
    QRadioButton* Int_NoHabil = nullptr;
    QRadioButton* Int_Habil = nullptr;
    QLineEdit* TimeBase = nullptr;
    QLineEdit* Ratio = nullptr;
    QLabel* RatioUnit = nullptr;
    QLabel* TotalText = nullptr;
    QPushButton* BotonModificar = nullptr;
    QPushButton* HelpBut = nullptr;
    QPushButton* Help = nullptr;
    QLabel* Notice = nullptr;
    AlarmPanel* Alarms = nullptr;
    // Name, unit, time base and ratio (the boxes above are its own).
    FlowEditor* Element = nullptr;

protected:
    bool shownUnderOtherState() const override;
    void showStoreAgain() override;

private:
    void ShowInterface(int16_t code);
    void interfaceClicked(int16_t code);
    bool thresholdsInPulses() const;
    float ratioNow() const;

    ApplicationShell& m_shell;
    Comms& m_comms;
    int16_t m_index = 0;
    int16_t m_currentInterface = 0;
    // Whether the thresholds shown are in engineering units converted from
    // pulses: ThresholdsInPulses when the page last showed the store. The
    // store routine converts by it, whatever the device reports since.
    bool m_shownInPulses = true;
    QList<QWidget*> m_elementFrames;   // enabled only while the meter counts pulses
    QGroupBox* m_frameInterface = nullptr;
    QGroupBox* m_frameTotal = nullptr;
};

// Creates the flow meter page and registers it for the tree's flow meter
// nodes.
CaudalPage* InstallCaudalPage(ApplicationShell& shell, Comms& comms);
