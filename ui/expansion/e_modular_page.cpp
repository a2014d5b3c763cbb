/*
 * Edits one expansion channel of the store: a bar of lists common to every mode, and below it a
 * stack with one view per kind of channel. m_channel selects the record; showChannel copies it
 * into the lists and into all views, and StoreData collects it from them again. The mode list only
 * picks the visible view, while the record's mode and the colour of the tree node change on
 * storing. ChangeIndex moves to another channel and stores the old one first.
 */
#include "expansion/e_modular_page.h"

#include "channels/alarm_panel.h"
#include "expansion/e_modular_data.h"
#include "expansion/e_modular_view.h"
#include "expansion/exp_set_total_dialog.h"
#include "expansion/expansion_views.h"
#include "shell/application_shell.h"
#include "shell/calculator_dialogs.h"
#include "shell/main_window.h"
#include "shell/nav_tree_widget.h"
#include "shell/page_parts.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QComboBox* fixedList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = Named(new QComboBox(parent), name);
    list->addItems(items);
    return list;
}

// Gives "0" to count - 1, so the position of an item equals the number stored for it: a count of 4
// gives 0, 1, 2, 3.
QStringList numberItems(int count)
{
    QStringList items;
    for (int k = 0; k < count; ++k)
        items << QString::number(k);
    return items;
}

// Shows a stored value in a list: its item, or no selection when the value
// lies outside the list.
void selectItem(QComboBox* list, int value)
{
    list->setCurrentIndex(E_Modular::ListItemOf(value, list->count()));
}

// Stores a list's item into its field; a list without a selection leaves it.
void storeItem(const QComboBox* list, int16_t& field)
{
    if (list->currentIndex() >= 0)
        field = static_cast<int16_t>(list->currentIndex());
}

} // namespace

ExpansionPage::ExpansionPage(ApplicationShell& shell, Comms& comms, QWidget* parent)
    : ConfigPage(parent), m_shell(shell), m_comms(comms)
{
    setObjectName(QStringLiteral("E_Modular"));
    // The help topic is the one of the view shown.
    QVBoxLayout* layout = AddPageHeading(
        this, shell, HelpTopicFn([this] { return E_Modular::HelpTopicOfView(SSTab1->currentIndex()); }), Titulo,
        Help);
    layout->setSpacing(4);
    LabelMode = Named(new QLabel(this), "LabelMode");
    LabelAddress = Named(new QLabel(this), "LabelAddress");
    LabelInput = Named(new QLabel(this), "LabelInput");
    LabelGroup = Named(new QLabel(this), "LabelGroup");
    ModeCombo = Named(new QComboBox(this), "ModeCombo");
    AddressCombo = fixedList(this, "AddressCombo", E_Modular::AddressItems());
    InputCombo = fixedList(this, "InputCombo", numberItems(E_Modular::IoNumberCount));
    GroupCombo = fixedList(this, "GroupCombo", numberItems(E_Modular::GroupCount));

    // The help topic function above reads SSTab1 when it is called, so it must not be called
    // before this line has run.
    SSTab1 = Named(new QStackedWidget(this), "SSTab1");
    LabelNoHabil = Named(new QLabel, "LabelNoHabil");
    LabelNoHabil->setAlignment(Qt::AlignCenter);
    SSTab1->addWidget(LabelNoHabil);
    digital = new ExpDigitalView;
    flow = new ExpFlowView;
    counter = new ExpCounterView;
    analog = new ExpAnalogView;
    output = new ExpOutputView;
    // The order here sets the positions in the stack: the label is 0, then digital 1, flow 2,
    // counter 3, analog 4 and output 5. ViewOfMode and HelpTopicOfView work with these positions,
    // so a new order has to be carried over to them.
    m_views = {digital, flow, counter, analog, output};
    // One alarm slot on each view that has alarms, its controls named with
    // the view's prefix.
    const struct {
        ExpansionView* view;
        AlarmFlavour flavour;
        const char* prefix;
    } panels[] = {{digital, AlarmFlavour::Digital, "D_"}, {flow, AlarmFlavour::Analog, "Q_"},
                  {analog, AlarmFlavour::Analog, "A_"}};
    for (const auto& p : panels) {
        AlarmPanelSpec spec = AlarmPanelSpec::For(p.flavour, UsedSlotsOf2);
        // Three panels live on the same page, and the prefix keeps the object names of their
        // controls apart.
        spec.namePrefix = QString::fromLatin1(p.prefix);
        // The panel is created without a parent, so placeAlarmPanel has to take it over.
        p.view->placeAlarmPanel(new AlarmPanel(spec, shell.store(), shell.core().model(), shell.translator(),
                                               shell.core().prompts()));
    }
    for (ExpansionView* view : m_views)
        SSTab1->addWidget(view);

    auto* bar = new QGridLayout;
    bar->setHorizontalSpacing(6);
    bar->addWidget(LabelMode, 0, 0);
    bar->addWidget(LabelAddress, 0, 1);
    bar->addWidget(LabelInput, 0, 2);
    bar->addWidget(LabelGroup, 0, 3);
    bar->addWidget(ModeCombo, 1, 0);
    bar->addWidget(AddressCombo, 1, 1);
    bar->addWidget(InputCombo, 1, 2);
    bar->addWidget(GroupCombo, 1, 3);
    bar->setColumnStretch(0, 3);
    bar->setColumnStretch(1, 1);
    bar->setColumnStretch(2, 1);
    bar->setColumnStretch(3, 1);
    // Column 5 holds no widget. Its stretch of 2 out of 3 + 1 + 1 + 1 + 2 = 8 leaves about a
    // quarter of the spare width free at the right.
    bar->setColumnStretch(5, 2);
    layout->addLayout(bar);
    layout->addWidget(SSTab1, 1);

    // The view shown follows the mode shown; the record's mode changes when
    // the page stores.
    connect(ModeCombo, &QComboBox::currentIndexChanged, SSTab1,
            [this](int index) { SSTab1->setCurrentIndex(E_Modular::ViewOfMode(index)); });
    connect(counter->C_BotonModificar, &QPushButton::clicked, this, &ExpansionPage::C_BotonModificar_Click);
    // The dialog asks the device for its counts as it opens: it rests while
    // the window's lock holds.
    shell.restWhileLocked(counter->C_BotonModificar);
    // A call while the calculator is open brings the same dialog to the front. The null test
    // relies on m_calculator becoming null when the dialog deletes itself on closing; the next
    // call then makes a new one.
    flow->openCalculator = [this] {
        if (!m_calculator) {
            m_calculator = new PulseCalculatorDialog(m_shell.translator(), this);
            m_calculator->setAttribute(Qt::WA_DeleteOnClose);
            m_calculator->setModal(false);
        }
        m_calculator->show();
        m_calculator->raise();
    };

    LoadText();
}

ExpansionPage::~ExpansionPage() = default;

QString ExpansionPage::translated(const char* spanish) const
{
    return TranslateWith(m_shell.translator(), QString::fromLatin1(spanish));
}

void ExpansionPage::LoadText()
{
    LabelMode->setText(translated("Modo:"));
    LabelAddress->setText(translated("Direccion:"));
    LabelInput->setText(translated("Entrada/Salida:"));
    LabelGroup->setText(translated("Grupo:"));
    LabelNoHabil->setText(translated("Canal no habilitado"));
    // clear() drops the selection, so the position is kept and set again below. On the first call,
    // from the constructor, the list is empty and the position is -1, which leaves it without a
    // selection.
    const int shown = ModeCombo->currentIndex();
    // Clearing the list and adding its first item both change the current index. Unblocked, those
    // signals would switch the visible view during a mere change of language.
    const QSignalBlocker quiet(ModeCombo);
    ModeCombo->clear();
    for (const QString& caption : E_Modular::ModeCaptions())
        ModeCombo->addItem(TranslateWith(m_shell.translator(), caption));
    ModeCombo->setCurrentIndex(shown);
    const TranslateFn translate = m_shell.translator();
    for (ExpansionView* view : m_views)
        view->loadText(translate);
}

// Refers directly into the store, so writing through it changes the configuration. m_channel has
// to be a valid index, and a reference taken before m_channel changes still points to the old
// channel.
ExpChannelConfig& ExpansionPage::record()
{
    return m_shell.store().ExpChannels[m_channel];
}

void ExpansionPage::showChannel()
{
    ExpChannelConfig& ch = record();
    Titulo->setText(E_Modular::ChannelTitle(m_channel, m_shell.translator()));
    selectItem(ModeCombo, ch.Mode);
    // Also set directly, because the list sends no signal when its index stays the same, as when a
    // mode outside the list is shown while nothing was selected.
    SSTab1->setCurrentIndex(E_Modular::ViewOfMode(ch.Mode));
    selectItem(AddressCombo, ch.Address);
    selectItem(InputCombo, ch.IoNumber);
    selectItem(GroupCombo, ch.Group);
    // Hidden views are loaded too, so a view is already filled from this record when the user
    // picks its mode.
    for (ExpansionView* view : m_views)
        view->load(ch, m_channel);
}

void ExpansionPage::LoadData()
{
    showChannel();
    MarkEnabledChannels();
}

void ExpansionPage::StoreData()
{
    ExpChannelConfig& ch = record();
    storeItem(ModeCombo, ch.Mode);
    storeItem(AddressCombo, ch.Address);
    storeItem(InputCombo, ch.IoNumber);
    storeItem(GroupCombo, ch.Group);
    // Every view writes back, not just the visible one, so what was entered under another mode is
    // passed on as well.
    for (ExpansionView* view : m_views)
        view->store(ch);
    // Needs the mode stored above, since the colour is read from the record.
    markChannel(m_channel);
}

// Stores the channel on screen while m_channel still names it, then moves on. An index outside 0
// to PageChannels - 1 still causes the storing, but the page stays where it is.
void ExpansionPage::ChangeIndex(int16_t newIndex)
{
    StoreData();
    if (newIndex < 0 || newIndex >= E_Modular::PageChannels)
        return;
    m_channel = newIndex;
    showChannel();
}

void ExpansionPage::markChannel(int index)
{
    // The page accepts channels up to PageChannels - 1, a limit separate from the model's own
    // count; a channel beyond that count gets no colour.
    if (index >= m_shell.core().model().ExpChannelCount)
        return;
    const bool enabled = m_shell.store().ExpChannels[index].Mode != E_Modular::ModeOff;
    m_shell.window().tree()->setNodeColor(QStringLiteral("Modulo_") + QString::number(index),
                                          QColor::fromRgb(NavChannelNodeColor(enabled)));
}

void ExpansionPage::MarkEnabledChannels()
{
    for (int i = 0; i < m_shell.core().model().ExpChannelCount; ++i)
        markChannel(i);
}

void ExpansionPage::C_BotonModificar_Click()
{
    // A set m_setTotal means that the dialog is still open, so a second one is not created. The
    // lock is tested again here, on top of the resting button.
    if (m_setTotal || !DeviceRequestsAllowed(m_shell.lock()))
        return;
    m_setTotal = new ExpSetTotalDialog(m_comms, m_shell.core().device(), m_shell.core().prompts(),
                                       m_shell.translator(), m_shell.core().model().CurrentModelName, this);
    m_setTotal->setAttribute(Qt::WA_DeleteOnClose);
    // The channel has to be set before open(), because the dialog asks the device for its counts
    // as it opens.
    m_setTotal->SetIndex(m_channel);
    // open() returns at once, so the dialog outlives this method and deletes itself when closed.
    m_setTotal->open();
}

ExpansionPage* InstallExpansionPage(ApplicationShell& shell, Comms& comms)
{
    auto* page = new ExpansionPage(shell, comms);
    shell.addConfigPage(NavPage::E_Modular, page);
    // A rebuilt tree has every node black: the channels in use turn red again.
    QObject::connect(shell.window().tree(), &NavTreeWidget::rebuilt, page, &ExpansionPage::MarkEnabledChannels);
    return page;
}
