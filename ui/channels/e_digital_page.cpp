#include "channels/e_digital_page.h"

#include "channels/alarm_panel.h"
#include "channels/input_page_parts.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

E_DigitalPage::E_DigitalPage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("E_Digital"));
    const TranslateFn tr = shell.translator();

    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Digital"), Titulo, Help);
    page->setSpacing(4);
    Nombre = SignalNameBox(tr, 19, this);
    Int_NA = new QRadioButton(this);
    Int_NC = new QRadioButton(this);
    auto* group = new QButtonGroup(this);
    group->addButton(Int_NA);
    group->addButton(Int_NC);

    m_frameNombre = InputFrame({Nombre}, this);
    m_frameInterface = InputFrame({Int_NA, Int_NC}, this);

    auto* element = new QHBoxLayout;
    element->addWidget(m_frameNombre, 2);
    element->addWidget(m_frameInterface, 1);
    page->addLayout(element);
    Alarms = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Digital, UsedSlotsOf5), shell.store(),
                            shell.core().model(), tr, shell.core().prompts(), this);
    page->addWidget(Alarms);
    page->addStretch(1);

    LoadText();
    LoadData();
}

void E_DigitalPage::LoadText()
{
    const TranslateFn tr = m_shell.translator();
    auto t = [&](const char* text) { return TranslateWith(tr, QString::fromUtf8(text)); };
    Titulo->setText(t("Configuracion entrada digital ") + BlankNumber(m_index));
    m_frameNombre->setTitle(t("Nombre"));
    m_frameInterface->setTitle(t("Interfaz"));
    Int_NA->setText(t("N.A."));
    Int_NC->setText(t("N.C."));
    Int_NA->setToolTip(t("Seleccione la interfaz electrica"));
    Int_NC->setToolTip(t("Seleccione la interfaz electrica"));
    Alarms->LoadText();
}

void E_DigitalPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 8);
}

void E_DigitalPage::LoadData()
{
    const DigitalInputConfig& input = m_shell.store().DigitalInputs[m_index];
    Nombre->setText(input.Name);
    (input.NormallyClosed ? Int_NC : Int_NA)->setChecked(true);
    Alarms->load(std::span(m_shell.store().DigitalInputs[m_index].Alarms).first(UsedSlotsOf5));
}

void E_DigitalPage::StoreData()
{
    DigitalInputConfig& input = m_shell.store().DigitalInputs[m_index];
    input.Name = Nombre->text();
    input.NormallyClosed = Int_NC->isChecked();
    Alarms->store();
}

E_DigitalPage* InstallDigitalPage(ApplicationShell& shell)
{
    auto* page = new E_DigitalPage(shell);
    shell.addConfigPage(NavPage::E_Digital, page);
    return page;
}
