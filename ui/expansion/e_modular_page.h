#pragma once

#include "expansion/exp_set_total_dialog.h"
#include "shell/calculator_dialogs.h"
#include "shell/config_page.h"

#include <QPointer>
#include <array>

class ApplicationShell;
class Comms;
class ExpAnalogView;
class ExpCounterView;
class ExpDigitalView;
class ExpFlowView;
class ExpOutputView;
class ExpansionView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
struct ExpChannelConfig;

// "E_Modular": the channels of the J400's expansion modules, one page for
// the nodes "Modulo_0" .. "Modulo_95". A channel has a mode, a module
// address, an input/output number and a group; the mode picks which of the
// five views is shown (the user never picks a view). Every view edits its
// own part of the channel whatever the mode, so changing the mode loses
// nothing. The views are laid out once and refilled for each channel shown.
class ExpansionPage : public ConfigPage {
    Q_OBJECT
public:
    ExpansionPage(ApplicationShell& shell, Comms& comms, QWidget* parent = nullptr);
    ~ExpansionPage() override;

    // ---- ConfigPage ---------------------------------------------------------
    void LoadText() override;
    // Stores the channel shown, then shows channel newIndex.
    void ChangeIndex(int16_t newIndex) override;
    // The channel shown, from the store, and the colours of every channel node.
    void LoadData() override;
    // The controls into the channel shown; a list without a selection (a
    // value from a file outside it) leaves its field as it was.
    void StoreData() override;

    int16_t channel() const { return m_channel; }
    // Colours the node of every channel of the model: red for a channel
    // whose stored mode is not 0, black otherwise.
    void MarkEnabledChannels();

    // "Modificar" of the counter view: the counter dialog for this channel;
    // nothing while the window's lock holds (the button rests then).
    void C_BotonModificar_Click();
    // The counter dialog while it is open.
    ExpSetTotalDialog* setTotalDialog() const { return m_setTotal; }
    // The pulse calculator while it is open.
    PulseCalculatorDialog* pulseCalculator() const { return m_calculator; }

    QLabel* Titulo = nullptr;
    QLabel* LabelMode = nullptr;
    QLabel* LabelAddress = nullptr;
    QLabel* LabelInput = nullptr;
    QLabel* LabelGroup = nullptr;
    QComboBox* ModeCombo = nullptr;
    QComboBox* AddressCombo = nullptr;
    QComboBox* InputCombo = nullptr;
    QComboBox* GroupCombo = nullptr;
    QStackedWidget* SSTab1 = nullptr;
    QLabel* LabelNoHabil = nullptr;
    QPushButton* Help = nullptr;

    ExpDigitalView* digital = nullptr;
    ExpFlowView* flow = nullptr;
    ExpCounterView* counter = nullptr;
    ExpAnalogView* analog = nullptr;
    ExpOutputView* output = nullptr;

private:
    ExpChannelConfig& record();
    void showChannel();
    void markChannel(int index);
    QString translated(const char* spanish) const;

    ApplicationShell& m_shell;
    Comms& m_comms;
    int16_t m_channel = 0;
    std::array<ExpansionView*, 5> m_views{};
    QPointer<ExpSetTotalDialog> m_setTotal;
    QPointer<PulseCalculatorDialog> m_calculator;
};

// Creates the expansion page, puts it into the main window, registers it for
// the "Modulo_" nodes and keeps the nodes' colours after a tree rebuild.
ExpansionPage* InstallExpansionPage(ApplicationShell& shell, Comms& comms);
