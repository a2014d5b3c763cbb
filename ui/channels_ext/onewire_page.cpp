/*
 * Edits one 1-Wire probe of the store and can fetch a probe's identifier from the device. The two
 * mode buttons decide whether the address boxes and the read button can be used, and LoadData and
 * StoreData move the record at Index to the widgets and back. A read waits for the device while
 * the page is disabled, and its result goes either to the boxes, to be stored with the page, or
 * straight into the record of the probe it was started for.
 */
#include "channels_ext/onewire_page.h"

#include "channels_ext/channel_page_rules.h"
#include "channels_ext/probe_id.h"
#include "link/comms.h"
#include "shell/application_shell.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// An identifier half: four values of up to three digits separated by "."
// ("040.001.002.003"). Typing is limited to that form; a text that is not
// four values 0..255 is painted red once the user edits it, and is not
// stored. Texts set by the program are shown as they are ("0" after Clear).
QLineEdit* addressBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Four groups of three digits and three dots: 4 * 3 + 3 = 15 characters.
    SetTypingLimit(box, 15);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d{0,3}){0,3}")), box));
    // textEdited reports typing but not setText, which is why texts set by the program are not
    // judged here.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box](const QString& text) { ShowFieldVerdict(box, VerdictOf(IsProbeAddressText(text))); });
    return box;
}

} // namespace

OneWirePage::OneWirePage(ApplicationShell& shell, Comms& comms, QWidget* parent)
    : ChannelExtPage(shell, "E_OneWire", UsedSlotsOf5, "Probe", parent), m_comms(comms)
{
    addNameAndUnit();
    Nombre->setToolTip(QStringLiteral("Nombre de la señal"));
    Unidad->setToolTip(QStringLiteral("Unidad de medida de la señal"));

    m_frameInterface = frame("FrameInterface", nullptr);
    Int_NoHabil = option("Int_NoHabil");
    Int_1WTemp = option("Int_1WTemp");
    Int_1WHum = option("Int_1WHum");
    for (QRadioButton* b : {Int_NoHabil, Int_1WTemp, Int_1WHum})
        b->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
    m_interface = optionGroup(m_frameInterface, {Int_NoHabil, Int_1WTemp, Int_1WHum});

    m_frameId = frame("FrameID", nullptr);
    auto* idGrid = new QGridLayout;
    idGrid->setContentsMargins(0, 0, 0, 0);
    idGrid->setVerticalSpacing(1);
    OptionNoId = new QRadioButton(m_frameId);
    OptionNoId->setObjectName(QStringLiteral("OptionNoId"));
    OptionId = new QRadioButton(m_frameId);
    OptionId->setObjectName(QStringLiteral("OptionId"));
    m_idMode = new QButtonGroup(m_frameId);
    m_idMode->addButton(OptionNoId, 0);
    m_idMode->addButton(OptionId, 1);
    ID0 = addressBox(m_frameId, "ID0");
    ID1 = addressBox(m_frameId, "ID1");
    BotonLeerId = new QPushButton(m_frameId);
    BotonLeerId->setObjectName(QStringLiteral("BotonLeerId"));
    idGrid->addWidget(OptionNoId, 0, 0, 1, 2);
    idGrid->addWidget(OptionId, 1, 0);
    idGrid->addWidget(ID0, 1, 1);
    idGrid->addWidget(ID1, 1, 2);
    idGrid->addWidget(BotonLeerId, 1, 3);
    static_cast<QBoxLayout*>(m_frameId->layout())->addLayout(idGrid);

    fields()->addWidget(m_frameInterface, 1, 0, 1, 2);
    fields()->addWidget(m_frameId, 2, 0, 1, 2);

    // setChecked does not send clicked, so the handler is called by hand to bring boxes and button
    // into the single-probe state.
    OptionNoId->setChecked(true);
    OptionNoId_Click();
    connect(OptionId, &QRadioButton::clicked, this, &OneWirePage::OptionId_Click);
    connect(OptionNoId, &QRadioButton::clicked, this, &OneWirePage::OptionNoId_Click);
    connect(BotonLeerId, &QPushButton::clicked, this, &OneWirePage::BotonLeerId_Click);
    // The slot looks at the mode again, so a lock that ends does not enable the button in
    // single-probe mode.
    connect(&shell, &ApplicationShell::lockChanged, this, &OneWirePage::showLeerIdEnabled);
}

void OneWirePage::LoadText()
{
    setWindowTitle(translated("Configuracion sondas 1Wire"));
    Titulo->setText(ChannelTitle(m_shell.translator(), "Configuracion sonda 1Wire ", Index));
    nameAndUnitTexts();
    m_frameInterface->setTitle(translated("Interfaz"));
    m_frameId->setTitle(translated("Direccion"));
    Int_NoHabil->setText(translated("No habil."));
    Int_1WTemp->setText(translated("Temperatura"));
    Int_1WHum->setText(translated("Humedad"));
    OptionId->setText(translated("ID de la sonda:"));
    OptionNoId->setText(translated("Modo sonda unica"));
    BotonLeerId->setText(translated("Leer ID"));
    ID0->setAccessibleName(m_frameId->title() + QStringLiteral(" 1"));
    ID1->setAccessibleName(m_frameId->title() + QStringLiteral(" 2"));
    Alarms->LoadText();
}

// Opens the boxes without touching their texts: after a click on single-probe mode they still hold
// ZeroProbeAddress, after LoadData the texts of the record.
void OneWirePage::OptionId_Click()
{
    ID0->setEnabled(true);
    ID1->setEnabled(true);
    showLeerIdEnabled();
}

void OneWirePage::showLeerIdEnabled()
{
    BotonLeerId->setEnabled(OptionId->isChecked() && DeviceRequestsAllowed(m_shell.lock()));
}

// Closes the boxes and replaces both addresses with ZeroProbeAddress. After a click by the user,
// the next StoreData writes that address into the record; LoadData calls this too, but puts the
// record's own texts back afterwards.
void OneWirePage::OptionNoId_Click()
{
    ID0->setEnabled(false);
    ID1->setEnabled(false);
    BotonLeerId->setEnabled(false);
    ShowBoxText(ID0, ZeroProbeAddress);
    ShowBoxText(ID1, ZeroProbeAddress);
    ShowFieldVerdict(ID0, FieldVerdict::Valid);
    ShowFieldVerdict(ID1, FieldVerdict::Valid);
}

void OneWirePage::LoadData()
{
    const OneWireProbeConfig& p = store().OneWireProbes[Index];
    ShowBoxText(Nombre, p.Name);
    ShowBoxText(Unidad, p.Unit);
    selectOption(m_interface, OptionOfCode(p.Interface, ProbeInterfaceCodes));
    if (p.UseProbeId) {
        OptionId->setChecked(true);
        // Checking the button from code sends no clicked signal, so its handler is run here.
        OptionId_Click();
    } else {
        OptionNoId->setChecked(true);
        OptionNoId_Click();
    }
    // After the mode: in single-probe mode the disabled boxes show what the
    // record holds. The record's own texts are shown as they are: a red
    // mark left from typing goes.
    ShowBoxText(ID0, p.Address1);
    ShowBoxText(ID1, p.Address2);
    ShowFieldVerdict(ID0, FieldVerdict::Valid);
    ShowFieldVerdict(ID1, FieldVerdict::Valid);
    loadAlarms(store().OneWireProbes[Index].Alarms);
}

void OneWirePage::storeAddress(QLineEdit* box, QString& field)
{
    // A box the user did not type into gives back the text it was shown.
    if (const std::optional<QString> text = StoredProbeAddress(box->text(), box->isModified()))
        field = *text;
}

void OneWirePage::StoreData()
{
    OneWireProbeConfig& p = store().OneWireProbes[Index];
    p.Name = Nombre->text();
    p.Unit = Unidad->text();
    StoreOptionCode(m_interface->checkedId(), ProbeInterfaceCodes, p.Interface);
    // The addresses below are stored in both modes, so the record keeps them even when
    // single-probe mode is chosen.
    p.UseProbeId = OptionId->isChecked();
    storeAddress(ID0, p.Address1);
    storeAddress(ID1, p.Address2);
    Alarms->store();
}

void OneWirePage::BotonLeerId_Click()
{
    // Resting while the link opens or closes, or another exchange holds it:
    // nothing is sent and no dialog opens inside that wait.
    if (m_reading || !DeviceRequestsAllowed(m_shell.lock()))
        return;
    const QString title = model().CurrentModelName;
    UserPrompts& prompts = m_shell.core().prompts();
    // Read stands here for "not refused"; the two tests below replace it with the reason for not
    // starting.
    ProbeIdStatus refused = ProbeIdStatus::Read;
    if (!m_comms.isOpen())
        refused = ProbeIdStatus::NotConnected;
    else if (m_comms.CommsBusy())
        refused = ProbeIdStatus::Busy;
    if (refused != ProbeIdStatus::Read) {
        prompts.message(title, translated(ProbeIdFailureText(refused)));
        return;
    }
    prompts.message(title, translated("Recuerde que solo debe haber una sonda conectada"));

    // Copied because Index may name another probe by the time the answer is in.
    const int16_t probe = Index;
    // The flag, the disabled page and the held navigation together cover the wait in ReadProbeId,
    // so a second read cannot begin inside the first.
    m_reading = true;
    setEnabled(false);
    m_shell.holdNavigation();
    const ProbeIdResult r = ReadProbeId(m_comms);
    // Undone before the status is looked at, so a failed read also leaves the page and the
    // navigation usable. Widgets that were disabled on their own stay so when the page is enabled
    // again.
    m_shell.releaseNavigation();
    setEnabled(true);
    m_reading = false;

    if (r.status != ProbeIdStatus::Read) {
        prompts.message(title, translated(ProbeIdFailureText(r.status)));
        return;
    }
    const QString first = ProbeIdHalf(r.bytes, 0);
    const QString second = ProbeIdHalf(r.bytes, 1);
    // setText leaves the boxes unmodified, so StoreData later takes the identifier as shown. The
    // record itself is not written in this branch.
    if (Index == probe && OptionId->isChecked()) {
        ID0->setText(first);
        ID1->setText(second);
        ShowFieldVerdict(ID0, FieldVerdict::Valid);
        ShowFieldVerdict(ID1, FieldVerdict::Valid);
    } else {
        // The page moved on meanwhile: the identifier belongs to the probe
        // the read was started for.
        OneWireProbeConfig& p = store().OneWireProbes[probe];
        p.UseProbeId = true;
        p.Address1 = first;
        p.Address2 = second;
    }
}
