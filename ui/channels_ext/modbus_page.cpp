/*
 * Edits one MODBUS channel of the store and keeps the colours of the channel nodes in the
 * navigation tree in step with it. LoadData copies the record at Index into the widgets and
 * StoreData copies them back, then recolours that node. Between the two, the mode and value-type
 * buttons drive applyMode and applyValueType, which enable the fields that count for the choice.
 * LoadData also remembers how the group list was shown, and StoreData and shownUnderOtherState
 * depend on that memory rather than on the current model.
 */
#include "channels_ext/modbus_page.h"

#include "channels_ext/channel_page_rules.h"
#include "settings/conf_modbus_data.h"
#include "shell/application_shell.h"
#include "shell/calculator_dialogs.h"
#include "shell/nav_tree_widget.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ModbusPage::ModbusPage(ApplicationShell& shell, QWidget* parent) : ChannelExtPage(shell, "E_MODBUS", UsedSlotsOf2, "MODBUS", parent)
{
    addNameAndUnit();
    Grupo = Named(new QComboBox(this), "Grupo");
    // Item position, text and data are all the same number, from 0 to ModbusGroupItems - 1.
    for (int g = 0; g < ModbusGroupItems; ++g)
        Grupo->addItem(QString::number(g), g);
    FrameGrupo = frame("FrameGrupo", Grupo);
    FrameGrupo->setTitle(QStringLiteral("Grupo"));

    // Reading parameters.
    m_frameInterface = frame("FrameInterface", nullptr);
    auto* reading = new QGridLayout;
    reading->setContentsMargins(0, 0, 0, 0);
    reading->setVerticalSpacing(1);
    m_label8 = Named(new QLabel(m_frameInterface), "Label8");
    SlaveAddres = numberBox("SlaveAddres", 4, "int");
    m_label9 = Named(new QLabel(m_frameInterface), "Label9");
    RegAddres = numberBox("RegAddres", 6, "int");
    Size16Opt = Named(new QRadioButton(QStringLiteral("16Bit")), "Size16Opt");
    Size32Opt = Named(new QRadioButton(QStringLiteral("32Bit")), "Size32Opt");
    SizeFloatOpt = Named(new QRadioButton(QStringLiteral("float")), "SizeFloatOpt");
    m_valueType = new QButtonGroup(m_frameInterface);
    auto* types = new QHBoxLayout;
    types->setSpacing(6);
    int id = 0;
    // The ids run 0, 1, 2 for 16Bit, 32Bit and float. applyValueType uses the id as an index into
    // ModbusValueTypes, so a button added or moved here needs the same change in that table.
    for (QRadioButton* b : {Size16Opt, Size32Opt, SizeFloatOpt}) {
        b->setParent(m_frameInterface);
        m_valueType->addButton(b, id++);
        types->addWidget(b);
    }
    m_labelEndian = Named(new QLabel(QStringLiteral("Endian:"), m_frameInterface), "LabelEndian");
    ComboEndian = Named(new QComboBox(m_frameInterface), "ComboEndian");
    // LoadData selects by position and StoreData reads the item data, so position and data have to
    // stay equal: 0 for Big, 1 for Little.
    ComboEndian->addItem(QStringLiteral("Big"), 0);
    ComboEndian->addItem(QStringLiteral("Little"), 1);
    types->addWidget(m_labelEndian);
    types->addWidget(ComboEndian);
    types->addStretch(1);
    m_notice = Named(new QLabel(m_frameInterface), "Notice");
    m_noticeTimer = Named(new QLabel(m_frameInterface), "NoticeTimer");
    m_noticeTimer->setWordWrap(true);
    SlaveAddres->setParent(m_frameInterface);
    RegAddres->setParent(m_frameInterface);
    SlaveAddres->setMaximumWidth(60);
    RegAddres->setMaximumWidth(80);
    reading->addWidget(m_label8, 0, 0);
    reading->addWidget(SlaveAddres, 0, 1);
    reading->addWidget(m_label9, 0, 2);
    reading->addWidget(RegAddres, 0, 3);
    reading->addLayout(types, 1, 0, 1, 5);
    reading->addWidget(m_notice, 2, 0, 1, 5);
    reading->addWidget(m_noticeTimer, 3, 0, 1, 5);
    reading->setColumnStretch(4, 1);
    // The cast is unchecked: frame() has to give the group box a layout derived from QBoxLayout.
    static_cast<QBoxLayout*>(m_frameInterface->layout())->addLayout(reading);

    // Conversion: analog factor and constant, or digital mask.
    m_frameConversion = frame("FrameConversion", nullptr);
    auto* conv = new QGridLayout;
    conv->setContentsMargins(0, 0, 0, 0);
    conv->setVerticalSpacing(1);
    OptAnalog = Named(new QRadioButton(m_frameConversion), "OptAnalog");
    OptDigital = Named(new QRadioButton(m_frameConversion), "OptDigital");
    m_mode = new QButtonGroup(m_frameConversion);
    m_mode->addButton(OptAnalog, 0);
    m_mode->addButton(OptDigital, 1);
    m_labelMult = Named(new QLabel(m_frameConversion), "LabelMult");
    Multiplicador = numberBox("Multiplicador", 10, "float");
    m_labelPlus = Named(new QLabel(QStringLiteral("+"), m_frameConversion), "LabelPlus");
    Constante = numberBox("Constante", 10, "float");
    m_labelMask = Named(new QLabel(m_frameConversion), "LabelMask");
    Mascara = numberBox("Mascara", 10, "int");
    HelpBut = Named(new QPushButton(m_frameConversion), "HelpBut");
    CheckNegar = Named(new QCheckBox(m_frameConversion), "CheckNegar");
    for (QLineEdit* box : {Multiplicador, Constante, Mascara})
        box->setParent(m_frameConversion);
    conv->addWidget(OptAnalog, 0, 0);
    conv->addWidget(m_labelMult, 0, 1);
    conv->addWidget(Multiplicador, 0, 2);
    conv->addWidget(m_labelPlus, 0, 3);
    conv->addWidget(Constante, 0, 4);
    conv->addWidget(OptDigital, 1, 0);
    conv->addWidget(m_labelMask, 1, 1);
    conv->addWidget(Mascara, 1, 2);
    conv->addWidget(HelpBut, 1, 3);
    conv->addWidget(CheckNegar, 1, 4);
    static_cast<QBoxLayout*>(m_frameConversion->layout())->addLayout(conv);

    fields()->addWidget(FrameGrupo, 0, 2);
    fields()->addWidget(m_frameInterface, 1, 0, 1, 3);
    fields()->addWidget(m_frameConversion, 2, 0, 1, 3);

    // A change of mode toggles both buttons, one off and one on. Acting only on the one that goes
    // on runs applyMode once per change.
    connect(OptAnalog, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            applyMode(true);
    });
    connect(OptDigital, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            applyMode(false);
    });
    // idToggled also reports the button that goes off: from 16Bit to float it sends (0, false) and
    // (2, true), and only the second leads to applyValueType(2).
    connect(m_valueType, &QButtonGroup::idToggled, this, [this](int option, bool on) {
        if (on)
            applyValueType(option);
    });
    connect(HelpBut, &QPushButton::clicked, this,
            [this] { calculator = showBitMaskCalculator(nullptr, m_shell.translator()); });
    // A link opening, closing or reporting its features can force the port
    // to master while this page is in view.
    connect(&shell, &ApplicationShell::hubChanged, this, [this] {
        // A hidden page can skip this, because showEvent takes the role again before the page is
        // seen.
        if (isVisible())
            ApplyMasterRole();
    });
    // Comes after the connections, so that the toggled signal runs applyMode(true) and the mask
    // fields start disabled or enabled as the analog layout says.
    OptAnalog->setChecked(true);
}

void ModbusPage::LoadText()
{
    Titulo->setText(ChannelTitle(m_shell.translator(), "Configuracion canal MODBUS ", Index));
    nameAndUnitTexts();
    m_frameInterface->setTitle(translated("Interfaz"));
    m_frameConversion->setTitle(translated("Parametros conversion a unidad de ingenieria"));
    m_label8->setText(translated("Slave Addres:"));
    m_label9->setText(translated("Reg. Addres:"));
    m_notice->setText(translated("Slave Address = 0 Inhibe lectura en el canal."));
    m_noticeTimer->setText(translated("Recuerde configurar un temporizador para la lectura de este canal."));
    OptAnalog->setText(translated("Analogica"));
    OptDigital->setText(translated("Digital"));
    m_labelMult->setText(translated("Multiplicador:"));
    m_labelMask->setText(translated("Mascara:"));
    HelpBut->setText(translated("Ayuda"));
    CheckNegar->setText(translated("Negar"));
    SlaveAddres->setAccessibleName(m_label8->text());
    RegAddres->setAccessibleName(m_label9->text());
    Multiplicador->setAccessibleName(m_labelMult->text());
    Constante->setAccessibleName(translated("Constante"));
    Mascara->setAccessibleName(m_labelMask->text());
    Alarms->LoadText();
    // Runs last: the four alarm captions that depend on the mode are written after the panel has
    // set its own texts, and in the current language.
    applyMode(OptAnalog->isChecked());
}

// Enables the fields of the chosen mode and renames the four number boxes of the alarm slot to
// suit it. Only captions and enabled states change; the values typed for the other mode stay in
// their boxes and are there again when the user switches back.
void ModbusPage::applyMode(bool analog)
{
    const ModbusModeLayout layout = ModbusLayoutFor(analog);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelMult, Multiplicador, m_labelPlus, Constante})
        w->setEnabled(layout.conversionEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labelMask, Mascara, HelpBut, CheckNegar})
        w->setEnabled(layout.maskEnabled);
    // The threshold boxes keep their fields; in digital mode the minimum box
    // holds the re-arm time and the maximum box the persistence.
    auto label = [this](AlarmNumber n, const char* caption) {
        // The panel may have no label for a number, hence the null test. An empty caption clears
        // the label without going through the translator.
        if (QLabel* l = Alarms->NumberLabels[int(n)])
            l->setText(*caption ? translated(caption) : QString());
    };
    label(AlarmNumber::Minimum, layout.minimumLabel);
    label(AlarmNumber::Maximum, layout.maximumLabel);
    label(AlarmNumber::Hysteresis, layout.hysteresisLabel);
    label(AlarmNumber::Persistence, layout.persistenceLabel);
}

void ModbusPage::applyValueType(int option)
{
    // A negative option means that no value type is selected; it has to be caught before the table
    // is indexed, and it greys the word order.
    const bool offered = option >= 0 && ModbusEndianOffered(ModbusValueTypes[option]);
    m_labelEndian->setEnabled(offered);
    // A greyed list keeps its selection, so StoreData still writes the word order for a type that
    // does not offer one.
    ComboEndian->setEnabled(offered);
}

void ModbusPage::ApplyMasterRole()
{
    // The role in effect: a device that cannot be a slave makes the port a
    // master while it is linked, whatever role the store keeps.
    const bool master = CONF_MODBUS::MasterInEffect(store().GeneralSettings, model(), m_shell.core().device());
    // Only the enabled state changes, the texts stay. The word-order list is not in this set, as
    // it follows the value type alone.
    for (QWidget* w : std::initializer_list<QWidget*>{m_label8, m_label9, SlaveAddres, RegAddres, Size16Opt,
                                                      Size32Opt, SizeFloatOpt})
        w->setEnabled(master);
}

void ModbusPage::showEvent(QShowEvent* event)
{
    // The role belongs to the port settings page: take it whenever this
    // page comes into view.
    ApplyMasterRole();
    ChannelExtPage::showEvent(event);
}

// Tells whether the model now calls for another display of the group than the one LoadData left.
// The second test uses equality because the flag holds the negation of IsPVA410: a frame shown
// earlier (true) with a PVA410 now selected (true) counts as a difference.
bool ModbusPage::shownUnderOtherState() const
{
    return m_groupListShown != ModbusGroupListShown(model()) || m_groupFrameShown == model().IsPVA410;
}

// Fills the page from the record at Index. Checking a mode button runs applyMode through its
// toggled signal only if the mode differs from the one on screen; with the same mode the captions
// and enabled states are already in place.
void ModbusPage::LoadData()
{
    const ModbusChannelConfig& m = store().ModbusChannels[Index];
    // Both flags are taken before anything is shown, so they describe the model under which this
    // record was displayed.
    m_groupFrameShown = !model().IsPVA410;
    m_groupListShown = ModbusGroupListShown(model());
    FrameGrupo->setVisible(m_groupFrameShown);
    ShowBoxText(Nombre, m.Name);
    ShowBoxText(Unidad, m.Unit);
    // Without a group list the selection is left from an earlier channel. StoreData passes
    // m_groupListShown along so that this leftover is not taken for the group of this one.
    if (m_groupListShown)
        Grupo->setCurrentIndex(ModbusGroupItem(m.Group));
    ShowBoxText(SlaveAddres, BlankNumber(m.SlaveAddress));
    ShowBoxText(RegAddres, BlankNumber(m.RegisterAddress));
    ShowBoxText(Multiplicador, FormatDecimal(m.Multiplier));
    loadAlarms(store().ModbusChannels[Index].Alarms);
    (m.AnalogMode ? OptAnalog : OptDigital)->setChecked(true);
    ShowBoxText(Constante, FormatDecimal(m.Constant));
    ShowBoxText(Mascara, FormatDecimal(m.Mask));
    CheckNegar->setChecked(m.Negate);
    const int type = OptionOfCode(m.ValueType, ModbusValueTypes);
    selectOption(m_valueType, type);
    // Called directly as well, because the button group sends no signal when the type is the one
    // already selected, and none for a button going on when the stored code matches no type.
    applyValueType(type);
    ComboEndian->setCurrentIndex(m.LittleEndian ? 1 : 0);
    ApplyMasterRole();
    MarkEnabledChannels();
}

void ModbusPage::StoreData()
{
    ModbusChannelConfig& m = store().ModbusChannels[Index];
    m.Name = Nombre->text();
    m.Unit = Unidad->text();
    StoreModbusGroup(Grupo->currentIndex(), m_groupListShown, m.Group);
    storeNumber(SlaveAddres, m.SlaveAddress);
    storeNumber(RegAddres, m.RegisterAddress);
    // A list without a selection leaves the stored word order as it was.
    if (ComboEndian->currentIndex() >= 0)
        m.LittleEndian = ComboEndian->currentData().toInt() != 0;
    storeNumber(Multiplicador, m.Multiplier);
    Alarms->store();
    m.AnalogMode = OptAnalog->isChecked();
    storeNumber(Constante, m.Constant);
    storeNumber(Mascara, m.Mask);
    m.Negate = CheckNegar->isChecked();
    StoreOptionCode(m_valueType->checkedId(), ModbusValueTypes, m.ValueType);
    // Has to follow the storing of the slave address, because the colour is worked out from the
    // record and not from the box: an address changed from 0 to 5 turns the node red only once the
    // record holds 5.
    markChannel(Index);
}

// Takes the colour from the store, so it also works for channels that are not on the page. The
// caller has to pass an index that exists in ModbusChannels.
void ModbusPage::markChannel(int channel)
{
    const bool read = ModbusChannelRead(store().ModbusChannels[channel]);
    m_shell.window().tree()->setNodeColor(ModbusNodeKey(channel), QColor::fromRgb(NavChannelNodeColor(read)));
}

void ModbusPage::MarkEnabledChannels()
{
    // The model's count and the size of the store are separate limits, and the smaller one keeps
    // the index in range: a count of 20 with 16 records ends the loop at channel 15.
    const int count = std::min<int>(model().ModbusCount, int(store().ModbusChannels.size()));
    for (int i = 0; i < count; ++i)
        markChannel(i);
}
