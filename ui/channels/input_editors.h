#pragma once

#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The editors of one input's own settings (name, unit, interface, scale or
// ratio), built once and placed by the flow meter, analog and digital input
// pages and by the expansion channel views. An editor builds its frames as
// children of the page or view that places them; the host lays the frames
// out and adds what is its own (the alarm panel, a totalizer, a group).

// How a host names and words an editor's controls.
struct EditorStyle {
    // Object names are the prefix and the control's name ("Q_" + "Ratio").
    const char* prefix = "";
    // The direct input pages show their tool tips through the translation
    // table; the expansion views show them in Spanish.
    bool translateTips = true;
};

// Flow meter: name, unit, units per pulse (with the unit after it and the
// calculator button), time base in seconds.
class FlowEditor : public QObject {
    Q_OBJECT
public:
    FlowEditor(QWidget* host, EditorStyle style);

    void loadText(const TranslateFn& translate);

    template <typename Meter>
    void load(const Meter& meter)
    {
        show(Caudal::ElementFromStore(meter));
    }
    // A box whose rule refuses its text leaves its field as it was.
    template <typename Meter>
    void store(Meter& meter) const
    {
        Caudal::MeterToStore(texts(), meter);
    }
    // The ratio typed now, when its rule takes it.
    std::optional<float> typedRatio() const;

    QGroupBox* FrameNombre = nullptr;
    QLineEdit* Nombre = nullptr;
    QGroupBox* FrameUnidad = nullptr;
    QLineEdit* Unidad = nullptr;
    QGroupBox* FrameConversion = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Ratio = nullptr;
    QLabel* RatioUnit = nullptr;
    QPushButton* HelpBut = nullptr;
    QGroupBox* FrameTimeBase = nullptr;
    QLineEdit* TimeBase = nullptr;
    QLabel* Label8 = nullptr;

private:
    Caudal::ElementTexts texts() const;
    void show(const Caudal::ElementTexts& texts);

    EditorStyle m_style;
};

// Analog input: name, unit, the interface options the host offers, and the
// input range with its equivalent in engineering units.
class AnalogEditor : public QObject {
    Q_OBJECT
public:
    // One interface option: its control's name, its caption (Spanish) and
    // the interface code it stands for.
    struct Option {
        const char* name;
        const char* caption;
        int16_t code;
    };
    AnalogEditor(QWidget* host, EditorStyle style, const std::vector<Option>& options);

    void loadText(const TranslateFn& translate);

    template <typename Input>
    void load(const Input& input)
    {
        show(E_Analog::ScaleFromStore(input));
        showInterface(input.Interface);
    }
    template <typename Input>
    void store(Input& input) const
    {
        E_Analog::ScaleToStore(texts(), m_currentInterface, input);
    }

    // The code of the option chosen; a code no option stands for (from a
    // file) selects nothing and is kept until an option is clicked.
    int16_t currentInterface() const { return m_currentInterface; }
    void showInterface(int16_t code);
    E_Analog::ScaleTexts texts() const;
    void show(const E_Analog::ScaleTexts& texts);

    QGroupBox* FrameNombre = nullptr;
    QLineEdit* Nombre = nullptr;
    QGroupBox* FrameUnidad = nullptr;
    QLineEdit* Unidad = nullptr;
    QGroupBox* FrameInterface = nullptr;
    QList<QRadioButton*> Interfaces;   // in the order of the options
    QGroupBox* FrameConversion = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* IE = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EqIE = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* FE = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EqFE = nullptr;

signals:
    // An option became the selected one, clicked or shown for a code.
    void interfaceSelected(int16_t code);

private:
    EditorStyle m_style;
    std::vector<Option> m_options;
    QButtonGroup* m_group = nullptr;
    int16_t m_currentInterface = 0;
};

// Digital input: name and contact type (normally open or closed).
class DigitalEditor : public QObject {
    Q_OBJECT
public:
    DigitalEditor(QWidget* host, EditorStyle style);

    void loadText(const TranslateFn& translate);

    template <typename Input>
    void load(const Input& input)
    {
        show(input.Name, input.NormallyClosed);
    }
    template <typename Input>
    void store(Input& input) const
    {
        input.Name = name();
        input.NormallyClosed = normallyClosed();
    }

    QGroupBox* FrameNombre = nullptr;
    QLineEdit* Nombre = nullptr;
    QGroupBox* FrameInterface = nullptr;
    QRadioButton* Int_NA = nullptr;
    QRadioButton* Int_NC = nullptr;

private:
    void show(const QString& name, bool normallyClosed);
    QString name() const;
    bool normallyClosed() const;

    EditorStyle m_style;
};
