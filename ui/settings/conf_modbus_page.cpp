/*
 * Shows and edits the MODBUS line settings, the bus role and the slave address held in
 * GeneralSettings. LoadData copies the store into the controls and notes whether the connected
 * device forces the master role; StoreData writes the controls back and judges the role by that
 * same noted state, not by the device's state at the time of storing. shownUnderOtherState
 * compares the note with the present state, which tells when the page has to be shown again.
 */
#include "settings/conf_modbus_page.h"

#include "settings/conf_modbus_data.h"
#include "shell/application_shell.h"
#include "shell/text_forms.h"
#include "shell/value_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Four characters hold at most 9999, which stays inside int16_t.
constexpr int AddressMaxLength = 4;

// Uses the same parse as the watcher on the box, so a text marked as wrong there gives no value
// here and StoreData keeps the old address.
std::optional<int16_t> AddressOf(QStringView text)
{
    return NumberField<int16_t>(text).value;
}

} // namespace

ConfModbusPage::ConfModbusPage(ApplicationShell& shell, QWidget* parent)
    : SettingsPage(shell, "MODBUSC", parent)
{
    m_frameVelocidad = new QGroupBox(this);
    m_frameVelocidad->setObjectName(QStringLiteral("FrameVelocidad"));
    auto* line = new QGridLayout(m_frameVelocidad);
    // The loop variable is a reference to the array slot, so the new labels land in m_labels
    // itself.
    for (QLabel*& label : m_labels)
        label = new QLabel(this);
    auto list = [this](const char* name, const QList<std::pair<QString, int>>& items) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        FillValueList(box, items);
        return box;
    };
    ComboVelocidad = list("ComboVelocidad", CONF_MODBUS::SpeedItems());
    ComboParidad = list("ComboParidad", CONF_MODBUS::ParityItems());
    ComboStop = list("ComboStop", CONF_MODBUS::StopBitItems());
    line->addWidget(m_labels[0], 0, 0);
    line->addWidget(ComboVelocidad, 0, 1);
    line->addWidget(m_labels[1], 0, 2);
    line->addWidget(m_labels[2], 1, 0);
    line->addWidget(ComboParidad, 1, 1);
    line->addWidget(m_labels[3], 2, 0);
    line->addWidget(ComboStop, 2, 1);
    line->setColumnStretch(3, 1);
    body()->addWidget(m_frameVelocidad);

    m_frameMasterSlave = new QGroupBox(this);
    m_frameMasterSlave->setObjectName(QStringLiteral("FrameMasterSlave"));
    auto* role = new QGridLayout(m_frameMasterSlave);
    MasterOpt = new QRadioButton(this);
    MasterOpt->setObjectName(QStringLiteral("MasterOpt"));
    SlaveOpt = new QRadioButton(this);
    SlaveOpt->setObjectName(QStringLiteral("SlaveOpt"));
    LabelAddress = new QLabel(this);
    SlaveAddress = textBox("SlaveAddress", AddressMaxLength, "Slave Address:");
    SlaveAddress->setMaximumWidth(80);
    role->addWidget(MasterOpt, 0, 0);
    role->addWidget(SlaveOpt, 1, 0);
    role->addWidget(LabelAddress, 1, 1);
    role->addWidget(SlaveAddress, 1, 2);
    role->setColumnStretch(3, 1);
    body()->addWidget(m_frameMasterSlave);

    // clicked comes from the user's press only, not from setChecked, so ShowModbusRole can set the
    // buttons without calling itself again.
    connect(MasterOpt, &QRadioButton::clicked, this, [this] { ShowModbusRole(true); });
    connect(SlaveOpt, &QRadioButton::clicked, this, [this] { ShowModbusRole(false); });
    WatchField(SlaveAddress, [](QStringView text) { return NumberField<int16_t>(text).verdict; });

    // Comes last because it writes to the frames, labels and buttons built above.
    LoadText();
}

void ConfModbusPage::LoadText()
{
    Titulo->setText(translate("Configuracion general MODBUS "));
    m_frameVelocidad->setTitle(translate("Parametros serie"));
    m_labels[0]->setText(translate("Velocidad"));
    m_labels[1]->setText(translate("Baudios"));
    m_labels[2]->setText(translate("Paridad"));
    m_labels[3]->setText(QStringLiteral("Bits stop"));
    m_frameMasterSlave->setTitle(translate("Maestro / Esclavo"));
    MasterOpt->setText(translate("Maestro"));
    SlaveOpt->setText(translate("Esclavo"));
    LabelAddress->setText(QStringLiteral("Slave Address:"));
}

bool ConfModbusPage::forcedNow() const
{
    return CONF_MODBUS::ForcedMaster(shell().core().device());
}

bool ConfModbusPage::shownUnderOtherState() const
{
    // True when a device that forces the master role has come or gone since LoadData last ran.
    return m_shownForced != forcedNow();
}

void ConfModbusPage::LoadData()
{
    const GeneralConfig& g = shell().store().GeneralSettings;
    // Taken once, before anything is drawn, so the role, the locked buttons and a later StoreData
    // all rest on one answer.
    m_shownForced = forcedNow();
    SelectValue(ComboVelocidad, g.ModbusSpeed);
    SelectValue(ComboParidad, g.ModbusParity);
    SelectValue(ComboStop, g.ModbusStopBits);
    // A stored slave (false) under a forcing device shows as master: true || false gives true.
    ShowModbusRole(m_shownForced || g.ModbusMaster);
    showText(SlaveAddress, BlankNumber(g.ModbusAddress));
    MasterOpt->setEnabled(!m_shownForced);
    SlaveOpt->setEnabled(!m_shownForced);
}

void ConfModbusPage::StoreData()
{
    GeneralConfig& g = shell().store().GeneralSettings;
    // A list with no selected value leaves its field in the store as it was; the same holds for
    // the two lists below.
    if (const auto speed = SelectedValue(ComboVelocidad))
        g.ModbusSpeed = *speed;
    if (const auto parity = SelectedValue(ComboParidad))
        g.ModbusParity = static_cast<int16_t>(*parity);
    if (const auto stopBits = SelectedValue(ComboStop))
        g.ModbusStopBits = static_cast<int16_t>(*stopBits);
    // The old stored role goes in too, because under a forced master the checked button shows the
    // device's limit and not the user's choice.
    g.ModbusMaster = CONF_MODBUS::StoredMaster(MasterOpt->isChecked(), m_shownForced, g.ModbusMaster);
    if (const auto address = AddressOf(SlaveAddress->text()))
        g.ModbusAddress = *address;
}

void ConfModbusPage::ShowModbusRole(bool master)
{
    // When going to slave, Qt ignores the first call, as the checked button of an exclusive pair
    // cannot be unchecked directly; checking SlaveOpt then clears MasterOpt. The address can be
    // edited only in the slave role, but its text stays.
    MasterOpt->setChecked(master);
    SlaveOpt->setChecked(!master);
    LabelAddress->setEnabled(!master);
    SlaveAddress->setEnabled(!master);
}

ConfModbusPage* InstallConfModbusPage(ApplicationShell& shell)
{
    auto* page = new ConfModbusPage(shell);
    shell.addConfigPage(NavPage::CONF_MODBUS, page);
    return page;
}
