#pragma once

#include "channels/alarm_panel_rules.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QWidget>
#include <array>
#include <span>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// The alarm editor every channel page places: the slot buttons
// ("Configuracion 0".."3"), the enable, restore and resend boxes, the six
// notification options, the alarm text, the numeric boxes of the flavour,
// the daily window with "Siempre" and the weekday boxes, the condition list
// (analog and digital) and the action buttons, which open the action-list
// editor on the record at once. Its rules live in channels/alarm_panel_rules.h.
//
// The panel edits the alarm slots of one record in place. It shows one slot
// at a time and copies its controls back only when told to (store) or when
// the user picks another slot; a number box whose text is not a number is
// painted red and leaves its field as it was.
//
// A page uses it like this:
//
//     // constructor
//     m_alarms = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Digital, 4), store, model, translate, prompts, this);
//     layout->addWidget(m_alarms);
//
//     void DigitalPage::LoadText()  { ...; m_alarms->LoadText(); }
//     void DigitalPage::LoadData()  { ...; m_alarms->load(slotsOf(Index)); }      // shows slot 0, stores nothing
//     void DigitalPage::StoreData() { ...; m_alarms->store(); }                   // the slot shown, into its record
//     void DigitalPage::ChangeIndex(int16_t i) { StoreData(); Index = i; LoadText(); LoadData(); }
//
// where slotsOf(i) is std::span(store.DigitalInputs[i].Alarms).first(UsedSlotsOf5)
// (first(UsedSlotsOf2) on one-slot records). The span must stay valid until
// the next load; give the panel the record's slots again on every LoadData.
// InvalidFieldNames of the page names the panel's red boxes by their
// captions.
class AlarmPanel : public QWidget {
    Q_OBJECT
public:
    AlarmPanel(const AlarmPanelSpec& spec, ConfigStore& store, const ModelState& model, TranslateFn translate,
               UserPrompts& prompts, QWidget* parent = nullptr);

    const AlarmPanelSpec& spec() const { return m_spec; }

    // Captions through the translation table.
    void LoadText();

    // Shows slot 0 of these alarm slots (spec().slotCount of them are used) and keeps
    // them for the slot buttons, the action buttons and store(). Nothing is
    // stored, neither into the slots shown before nor into these.
    void load(std::span<AlarmConfig> alarms);
    // Shows the slots given last again, on the slot shown (after the page
    // changed the record behind the panel).
    void reload();
    // The controls of the slot shown into its record (see StoreAlarmSlot).
    void store();
    // The same into slot currentSlot() of these slots, which must be the
    // ones given to load (a page that keeps its own span).
    void store(std::span<AlarmConfig> alarms);

    // The slot shown, 0..spec().slotCount-1.
    int currentSlot() const { return m_current; }
    // Shows slot of the slots given last, storing nothing (the page showed
    // its record again and keeps the slot the user was on). A slot the
    // panel does not offer is ignored.
    void showSlot(int slot);
    // As a click on a slot button: stores the slot shown, then shows slot.
    // A slot the panel does not offer is ignored.
    void selectSlot(int slot);

    // Changes the threshold conversion (e.g. after the record's ratio
    // changed); takes effect at the next load or store.
    void setThresholdConversion(ThresholdConversion conversion);

    // The controls (object names as the captions' fields: AlarmaHabil,
    // NotSMS, Minimo, HoraInicio, FlagCombo, BotonAlto, ..., with the
    // spec's prefix). Null where the flavour has none.
    std::array<QRadioButton*, 4> Config{};
    QGroupBox* FrameAlarma = nullptr;
    QCheckBox* AlarmaHabil = nullptr;
    QCheckBox* RestHabil = nullptr;
    QCheckBox* ReenvHabil = nullptr;
    QGroupBox* FrameNotificacion = nullptr;
    std::array<QRadioButton*, NotifyChoiceCount> Notify{};   // by NotifyChoice
    QGroupBox* FrameTexto = nullptr;
    QLineEdit* TextoAlarma = nullptr;
    QGroupBox* FrameConsigna = nullptr;
    std::array<QLineEdit*, AlarmNumberCount> Numbers{};      // by AlarmNumber
    std::array<QLabel*, AlarmNumberCount> NumberLabels{};
    QGroupBox* FrameHorario = nullptr;
    QCheckBox* HorarioHabil = nullptr;
    QLabel* LabelInicio = nullptr;
    QLabel* LabelFinal = nullptr;
    QTimeEdit* HoraInicio = nullptr;
    QTimeEdit* HoraFinal = nullptr;
    std::array<QCheckBox*, 7> Days{};                         // Monday .. Sunday
    QGroupBox* FrameFlag = nullptr;
    QLabel* LabelFlag = nullptr;
    QComboBox* FlagCombo = nullptr;
    QLabel* LabelTrue = nullptr;
    QGroupBox* FrameAcciones = nullptr;
    QPushButton* BotonAlto = nullptr;
    QPushButton* BotonBajo = nullptr;
    QPushButton* BotonNormal = nullptr;

signals:
    // The user changed a control or an action list of the slot shown.
    void changed();

private:
    void build();
    void show(const AlarmPanelValues& values);
    AlarmPanelValues values() const;
    void applyEnabling();
    void validate(QLineEdit* box);
    void editActions(ActionList AlarmConfig::* list);
    void userEdit();

    AlarmPanelSpec m_spec;
    ConfigStore& m_store;
    const ModelState& m_model;
    TranslateFn m_translate;
    UserPrompts& m_prompts;
    std::span<AlarmConfig> m_slots;
    int m_current = 0;
    bool m_loading = false;
    QButtonGroup* m_notifyGroup = nullptr;
    QButtonGroup* m_slotGroup = nullptr;
};
