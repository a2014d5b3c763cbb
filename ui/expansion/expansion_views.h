#pragma once

#include "shell/alarm_defaults.h"
#include "shell/store_channels.h"
#include "shell/translate_fn.h"

#include <QWidget>
#include <functional>

class AlarmPanel;
class AnalogEditor;
class DigitalEditor;
class FlowEditor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The five views of the expansion channel page, one per channel mode. Each
// edits its own part of the channel record; the page lays out every view
// once and refills them for the channel shown, so a channel keeps the
// settings of all five modes whatever mode it has.
class ExpansionView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Captions through the translation table (once, when the page is built).
    virtual void loadText(const TranslateFn& translate) = 0;
    // The channel's part into the controls; changes nothing in the record.
    virtual void load(ExpChannelConfig& channel, int index) = 0;
    // The controls into the channel's part; a box whose text does not
    // convert leaves its field as it was.
    virtual void store(ExpChannelConfig& channel) = 0;

    // The alarm panel of the digital-input, flow and analog views (one slot
    // of the view's flavour); null on the others. Placed by the page.
    AlarmPanel* alarms() const { return m_alarms; }
    void placeAlarmPanel(AlarmPanel* panel);

protected:
    // The place below the view's own controls where the alarm panel goes.
    QVBoxLayout* panelPlace = nullptr;
    AlarmPanel* m_alarms = nullptr;
};

// Mode 1: a digital input: name, contact type, alarm of the digital kind.
class ExpDigitalView : public ExpansionView {
    Q_OBJECT
public:
    explicit ExpDigitalView(QWidget* parent = nullptr);
    void loadText(const TranslateFn& translate) override;
    void load(ExpChannelConfig& channel, int index) override;
    void store(ExpChannelConfig& channel) override;

    // Name and contact type, as on the digital input page; the controls
    // below are its own.
    DigitalEditor* Element = nullptr;
    QGroupBox* D_FrameNombre = nullptr;
    QLineEdit* D_Nombre = nullptr;
    QGroupBox* D_FrameInterface = nullptr;
    QRadioButton* D_Int_NA = nullptr;
    QRadioButton* D_Int_NC = nullptr;
};

// Mode 2: a flow meter: name, unit, units per pulse, time base, alarm of
// the analog kind whose persistence counts time-base cycles.
class ExpFlowView : public ExpansionView {
    Q_OBJECT
public:
    explicit ExpFlowView(QWidget* parent = nullptr);
    void loadText(const TranslateFn& translate) override;
    void load(ExpChannelConfig& channel, int index) override;
    void store(ExpChannelConfig& channel) override;

    // "Ayuda": opens the pulse-equivalence calculator (set by the page).
    std::function<void()> openCalculator;

    // Name, unit, ratio and time base, as on the flow meter page; the
    // controls below up to Q_Label8 are its own.
    FlowEditor* Element = nullptr;

    QGroupBox* Q_FrameNombre = nullptr;
    QLineEdit* Q_Nombre = nullptr;
    QGroupBox* Q_FrameUnidad = nullptr;
    QLineEdit* Q_Unidad = nullptr;
    QGroupBox* Q_FrameConversion = nullptr;
    QLabel* Q_Label1 = nullptr;
    QLineEdit* Q_Ratio = nullptr;
    QLabel* Q_RatioUnit = nullptr;
    QPushButton* Q_HelpBut = nullptr;
    QGroupBox* Q_FrameTimeBase = nullptr;
    QLineEdit* Q_TimeBase = nullptr;
    QLabel* Q_Label8 = nullptr;
    QLabel* Q_Notice = nullptr;
};

// Mode 3: a pulse counter: name, unit, units per pulse, and the button that
// writes a new count to the device.
class ExpCounterView : public ExpansionView {
    Q_OBJECT
public:
    explicit ExpCounterView(QWidget* parent = nullptr);
    void loadText(const TranslateFn& translate) override;
    void load(ExpChannelConfig& channel, int index) override;
    void store(ExpChannelConfig& channel) override;

    QGroupBox* C_FrameNombre = nullptr;
    QLineEdit* C_Nombre = nullptr;
    QGroupBox* C_FrameUnidad = nullptr;
    QLineEdit* C_Unidad = nullptr;
    QGroupBox* C_FrameConversion = nullptr;
    QLabel* C_Label1 = nullptr;
    QLineEdit* C_Ratio = nullptr;
    QLabel* T_RatioUnit = nullptr;
    QGroupBox* C_FrameTotal = nullptr;
    QLabel* C_TotalText = nullptr;
    QPushButton* C_BotonModificar = nullptr;
};

// Mode 4: an analog input: name, unit, interface, the input range and its
// equivalent in engineering units, alarm of the analog kind.
class ExpAnalogView : public ExpansionView {
    Q_OBJECT
public:
    explicit ExpAnalogView(QWidget* parent = nullptr);
    void loadText(const TranslateFn& translate) override;
    void load(ExpChannelConfig& channel, int index) override;
    void store(ExpChannelConfig& channel) override;

    // Name, unit, interface and scale, as on the analog input page; the
    // controls below are its own.
    AnalogEditor* Element = nullptr;
    QGroupBox* A_FrameNombre = nullptr;
    QLineEdit* A_Nombre = nullptr;
    QGroupBox* A_FrameUnidad = nullptr;
    QLineEdit* A_Unidad = nullptr;
    QGroupBox* A_FrameInterface = nullptr;
    QRadioButton* A_Int_4_20 = nullptr;
    QRadioButton* A_Int_0_10 = nullptr;
    QGroupBox* A_FrameConversion = nullptr;
    QLabel* A_Label1 = nullptr;
    QLineEdit* A_IE = nullptr;
    QLabel* A_Label3 = nullptr;
    QLineEdit* A_EqIE = nullptr;
    QLabel* A_Label2 = nullptr;
    QLineEdit* A_FE = nullptr;
    QLabel* A_Label4 = nullptr;
    QLineEdit* A_EqFE = nullptr;
};

// Mode 5: a digital output: its name and the commands that switch it.
class ExpOutputView : public ExpansionView {
    Q_OBJECT
public:
    explicit ExpOutputView(QWidget* parent = nullptr);
    void loadText(const TranslateFn& translate) override;
    void load(ExpChannelConfig& channel, int index) override;
    void store(ExpChannelConfig& channel) override;

    QGroupBox* DO_FrameNombre = nullptr;
    QLineEdit* DO_Nombre = nullptr;
    QPlainTextEdit* HelpText = nullptr;

private:
    TranslateFn m_translate;
};
