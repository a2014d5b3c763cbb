/*
 * Edits the phone numbers authorised for voice calls and exchanges the list with the device.
 * PhoneList holds the edits: LoadData fills it from the store, Add and Del change the widget
 * alone, and StoreData puts the result back. Writing stores the page first and then sends the
 * record; reading fills a copy that reaches the store and the page only on success. m_exchanging
 * ties these paths together, since it bars a second exchange and disables the editing controls
 * while one runs.
 */
#include "settings/aut_voz_page.h"

#include "link/comms.h"
#include "link/device_features.h"
#include "link/voice_list.h"
#include "settings/aut_voz_data.h"
#include "shell/application_shell.h"
#include "shell/text_forms.h"
#include "shell/value_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The voice list's message boxes carry the program's title.
const QString ProgramTitle = QStringLiteral("Bravik Configurator");

} // namespace

AutVozPage::AutVozPage(ApplicationShell& shell, Comms& comms, QWidget* parent)
    : SettingsPage(shell, "Voice", parent), m_comms(comms)
{
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto* grid = new QGridLayout;
    m_phoneLabel = new QLabel(this);
    PhoneText = textBox("PhoneText", Aut_Voz::NumberMaxLength, "Telefono:");
    Add = button("Add");
    Del = button("Del");
    SearchBut = button("SearchBut");
    PhoneList = new QListWidget(this);
    PhoneList->setObjectName(QStringLiteral("PhoneList"));
    grid->addWidget(m_phoneLabel, 0, 0);
    grid->addWidget(PhoneText, 0, 1);
    grid->addWidget(Add, 0, 2);
    grid->addWidget(SearchBut, 0, 3);
    grid->addWidget(PhoneList, 1, 0, 4, 2);
    grid->addWidget(Del, 1, 2);
    grid->setColumnStretch(1, 1);
    body()->addLayout(grid);

    auto* macroRow = new QHBoxLayout;
    m_macroLabel = new QLabel(this);
    PNMacro = new QComboBox(this);
    PNMacro->setObjectName(QStringLiteral("PNMacro"));
    PNMacro->setMaxVisibleItems(12);
    macroRow->addWidget(m_macroLabel);
    macroRow->addWidget(PNMacro);
    macroRow->addStretch(1);
    body()->addLayout(macroRow);

    ACKCheck = new QCheckBox(this);
    ACKCheck->setObjectName(QStringLiteral("ACKCheck"));
    // Hidden and placed in no layout, yet still in use: LoadData and StoreData carry TelSendAck
    // through it, so removing it would take away the value that StoreData passes on.
    ACKCheck->setVisible(false);

    auto* deviceRow = new QHBoxLayout;
    ReadBut = button("ReadBut");
    WriteBut = button("WriteBut");
    StateLabel = new QLabel(this);
    StateLabel->setObjectName(QStringLiteral("StateLabel"));
    deviceRow->addWidget(ReadBut);
    deviceRow->addWidget(WriteBut);
    deviceRow->addWidget(StateLabel, 1);
    body()->addLayout(deviceRow);
    PBar = new QProgressBar(this);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setTextVisible(false);
    body()->addWidget(PBar);
    PhoneList->setMinimumHeight(330);

    connect(Add, &QPushButton::clicked, this, &AutVozPage::Add_Click);
    connect(Del, &QPushButton::clicked, this, &AutVozPage::Del_Click);
    connect(SearchBut, &QPushButton::clicked, this, &AutVozPage::SearchBut_Click);
    connect(ReadBut, &QPushButton::clicked, this, &AutVozPage::ReadBut_Click);
    connect(WriteBut, &QPushButton::clicked, this, &AutVozPage::WriteBut_Click);
    // These three signals cover what the device buttons depend on: the device's reported data, the
    // link and the window's lock.
    connect(&comms, &Comms::deviceInfoChanged, this, &AutVozPage::UpdateButtons);
    connect(&comms, &Comms::linkLost, this, &AutVozPage::UpdateButtons);
    connect(&shell, &ApplicationShell::lockChanged, this, &AutVozPage::UpdateButtons);

    LoadText();
    UpdateButtons();
}

void AutVozPage::LoadText()
{
    Titulo->setText(translate("Autorizados llamada de voz"));
    ACKCheck->setText(translate("Habilitar acuse de recibo"));
    Add->setText(translate("Añadir"));
    Del->setText(translate("Borrar"));
    m_macroLabel->setText(translate("Macro a ejecutar por llamada de voz:"));
    m_phoneLabel->setText(translate("Telefono:"));
    ReadBut->setText(translate("Leer"));
    SearchBut->setText(translate("Buscar"));
    StateLabel->setText(translate("Preparado"));
    WriteBut->setText(translate("Escribir"));
    // Refilling puts the selection back to the first macro, so LoadData has to follow whenever the
    // captions are loaded again; the constructor fills the list before any LoadData can select in
    // it.
    FillValueList(PNMacro, Aut_Voz::MacroItems(shell().translator()));
    PNMacro->setCurrentIndex(0);
}

void AutVozPage::LoadData()
{
    const VoiceAuthConfig& v = shell().store().VoiceAuthSettings;
    // Cleared first because addItems appends; a second load would otherwise show the numbers
    // twice.
    PhoneList->clear();
    PhoneList->addItems(Aut_Voz::PageNumbers(v));
    SelectValue(PNMacro, v.TelMacro);
    ACKCheck->setChecked(v.TelSendAck);
}

QStringList AutVozPage::shownNumbers() const
{
    QStringList numbers;
    for (int i = 0; i < PhoneList->count(); ++i)
        numbers.append(PhoneList->item(i)->text());
    return numbers;
}

void AutVozPage::StoreData()
{
    // Stays empty when the combo box has no selection, which lets StorePage tell "nothing chosen"
    // from a macro whose value is 0.
    std::optional<int16_t> macro;
    if (const auto value = SelectedValue(PNMacro))
        macro = static_cast<int16_t>(*value);
    Aut_Voz::StorePage(shell().store().VoiceAuthSettings, shownNumbers(), macro, ACKCheck->isChecked());
}

void AutVozPage::message(const char* text)
{
    shell().core().prompts().message(ProgramTitle, translate(text));
}

void AutVozPage::Add_Click()
{
    // The count passed is the one before the addition. An invalid number returns early and keeps
    // the text for correction; the other three outcomes go on to clear the box and put the focus
    // back for the next number.
    switch (Aut_Voz::CheckAdd(PhoneText->text(), PhoneList->count())) {
    case Aut_Voz::AddOutcome::InvalidNumber:
        message("Numero de telefono invalido");
        PhoneText->setFocus();
        return;
    case Aut_Voz::AddOutcome::ListFull:
        message("Imposible añadir, se ha alcanzado el numero maximo de entradas en la lista de numeros autorizados");
        break;
    case Aut_Voz::AddOutcome::Added:
        PhoneList->addItem(PhoneText->text());
        break;
    case Aut_Voz::AddOutcome::Nothing:
        break;
    }
    PhoneText->clear();
    PhoneText->setFocus();
}

void AutVozPage::Del_Click()
{
    // The row is -1 when there is no current item, and testing it first keeps currentItem from
    // being used while null. A current item can also be unselected, and then nothing is deleted.
    // takeItem hands the item over to the caller, hence the delete.
    const int row = PhoneList->currentRow();
    if (row >= 0 && PhoneList->currentItem()->isSelected())
        delete PhoneList->takeItem(row);
}

void AutVozPage::SearchBut_Click()
{
    const QString text = PhoneText->text();
    if (text.isEmpty())
        return;
    if (!IsValidInteger(text)) {
        message("Numero de telefono invalido");
        PhoneText->setFocus();
        return;
    }
    // Matches whole entries only: searching "600" does not stop at "6001". If a number is listed
    // twice, the first one is found.
    const int found = shownNumbers().indexOf(text);
    if (found < 0) {
        message("No se ha encontrado");
        return;
    }
    // Making the row current also selects it, so Del can remove the number found without another
    // click.
    PhoneList->setCurrentRow(found);
    PhoneList->setFocus();
}

void AutVozPage::ReadBut_Click()
{
    // The page is not stored first, so edits not yet in the store are replaced when the read
    // succeeds.
    exchange(false);
}

void AutVozPage::WriteBut_Click()
{
    // Tested here as well as in exchange, so that a refused press leaves the store unchanged.
    // StoreData then has to precede the exchange, which takes its list from the store and not from
    // the widgets.
    if (!exchangeAllowed())
        return;
    StoreData();
    exchange(true);
}

bool AutVozPage::exchangeAllowed() const
{
    // Resting while the link opens or closes, or another exchange holds it.
    return !m_exchanging && DeviceRequestsAllowed(shell().lock());
}

void AutVozPage::exchange(bool write)
{
    if (!exchangeAllowed())
        return;
    // The flag goes up before UpdateButtons, which reads it to disable the controls, and before
    // the link can let another click through.
    m_exchanging = true;
    UpdateButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StateLabel->setText(translate(write ? "Escribiendo..." : "Leyendo..."));
    const VoiceListProgress progress = [this](int value, int maximum) {
        // The maximum goes first because QProgressBar ignores a value outside its range: with an
        // old maximum of 10, a value of 150 out of 200 would be dropped.
        PBar->setMaximum(maximum);
        PBar->setValue(value);
    };
    // The exchange works on a copy: the link lets events run meanwhile, and
    // nothing the window does then may change what is sent or half-fill the
    // record.
    VoiceAuthConfig list = shell().store().VoiceAuthSettings;
    const bool ok = write ? WriteAutVoz(m_comms, list, progress) : ReadAutVozList(m_comms, list, progress);
    // Only a completed read changes the store. After a failed read the store and the page keep
    // what they had, and a write copies nothing back.
    if (ok && !write) {
        Aut_Voz::TakeDeviceList(shell().store(), list, shell().core().device().LinkNumber);
        LoadData();
    }
    StateLabel->setText(ok ? translate(write ? "Lista escrita con exito" : "Lista leida con exito") : translate("Error!"));
    QApplication::restoreOverrideCursor();
    // Cleared before UpdateButtons, or the controls would be left disabled after the exchange.
    m_exchanging = false;
    UpdateButtons();
}

void AutVozPage::UpdateButtons()
{
    const DeviceState& device = shell().core().device();
    // Reading and writing need a free link, an active connection and a device that reports the
    // voice list.
    const bool enabled = exchangeAllowed() && device.ConnectionActive
                         && device.ReportsFeature(DeviceFeature::VoiceList);
    ReadBut->setEnabled(enabled);
    WriteBut->setEnabled(enabled);
    // The editing controls depend on the exchange alone, so the list can be prepared without a
    // device. They rest meanwhile because a finished read refills the page and would discard edits
    // made during it.
    for (QWidget* w : {static_cast<QWidget*>(Add), static_cast<QWidget*>(Del), static_cast<QWidget*>(SearchBut),
                       static_cast<QWidget*>(PhoneList), static_cast<QWidget*>(PNMacro)})
        w->setEnabled(!m_exchanging);
}

void AutVozPage::showEvent(QShowEvent* event)
{
    // Brings the buttons up to date with the present device and lock each time the page appears.
    UpdateButtons();
    SettingsPage::showEvent(event);
}

AutVozPage* InstallAutVozPage(ApplicationShell& shell, Comms& comms)
{
    auto* page = new AutVozPage(shell, comms);
    shell.addConfigPage(NavPage::Aut_Voz, page);
    return page;
}
