#pragma once

#include "shell/config_page.h"

#include "channels/alarm_panel.h"

#include <QList>
#include <array>
#include <cstdint>
#include <span>

class ApplicationShell;
struct ModelState;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the math, 1-Wire, auxiliary-input and MODBUS pages share: the channel
// shown (Index), the title with the help button, the layout (channel fields
// above, the alarm panel below), the boxes and option groups they are built
// from, and the change of channel. A page's LoadText, LoadData and StoreData
// handle its own fields and call the panel's part (Alarms->LoadText, loadAlarms,
// Alarms->store).
class ChannelExtPage : public ConfigPage {
    Q_OBJECT
public:
    // alarmSlots: the slots the panel offers (4 or 1); helpTopic: the page's
    // help, none when empty.
    ChannelExtPage(ApplicationShell& shell, const char* objectName, int alarmSlots, const char* helpTopic,
                   QWidget* parent = nullptr);

    // Stores the channel shown, then shows channel newIndex (captions, data,
    // slot 0 of the panel).
    void ChangeIndex(int16_t newIndex) override;
    // Created pages run this once the store holds its defaults.
    void Form_Load() override;

    int16_t index() const { return Index; }
    QLabel* Titulo = nullptr;
    QPushButton* Help = nullptr;   // null on pages without help
    AlarmPanel* Alarms = nullptr;
    // The channel's name and unit (addNameAndUnit).
    QLineEdit* Nombre = nullptr;
    QLineEdit* Unidad = nullptr;

protected:
    ConfigStore& store();
    const ModelState& model() const;
    QString translated(const QString& spanish) const;
    QString translated(const char* spanish) const;

    // The grid of the channel fields, above the panel.
    QGridLayout* fields() const { return m_fields; }
    // The panel shows these slots of the channel shown (slot 0 first).
    template <std::size_t N>
    void loadAlarms(std::array<AlarmConfig, N>& alarms);

    // A text box travelling to the device: refused characters, a maximum
    // length, its field caption as accessible name (set by LoadText).
    QLineEdit* textBox(const char* name, int maxLength);
    // A number box, painted red while its text is not a number of its kind
    // ("float" or "int").
    QLineEdit* numberBox(const char* name, int maxLength, const char* kind);
    // A frame holding one widget, captioned by LoadText.
    QGroupBox* frame(const char* name, QWidget* content);
    // The name and unit boxes, each in its frame ("FrameNombre",
    // "FrameUnidad"), at the start of the fields' first row; the name's
    // column takes twice the unit's share of the width.
    void addNameAndUnit();
    // Captions those frames and names their boxes after them (LoadText).
    void nameAndUnitTexts();
    // An option button by object name, captioned by LoadText.
    static QRadioButton* option(const char* name);
    // Exclusive option buttons, ids 0.. in order, in a frame of their own.
    QButtonGroup* optionGroup(QGroupBox* frame, const QList<QAbstractButton*>& buttons, bool vertical = false);
    // Selects option id, or no option at all for -1.
    static void selectOption(QButtonGroup* group, int id);

    // Stores a number box into its field when its text converts; paints it.
    template <typename T>
    void storeNumber(QLineEdit* box, T& field);

    ApplicationShell& m_shell;
    int16_t Index = 0;

private:
    QGridLayout* m_fields = nullptr;
    QGroupBox* m_frameNombre = nullptr;
    QGroupBox* m_frameUnidad = nullptr;
};

template <std::size_t N>
void ChannelExtPage::loadAlarms(std::array<AlarmConfig, N>& alarms)
{
    Alarms->load(std::span<AlarmConfig>(alarms).first(static_cast<std::size_t>(Alarms->spec().slotCount)));
}

// Paints a number box by its kind ("float", "int").
void CheckNumberBox(QLineEdit* box, const char* kind);
