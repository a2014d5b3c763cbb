/*
 * Lets the user edit the name, contact type and alarm slots of one contact input. A DigitalEditor
 * holds the first two and an AlarmPanel the slots; the page places them and passes both the store
 * record at m_index. LoadData fills them from that record and StoreData has them write their
 * contents back.
 */
#include "channels/e_digital_page.h"

#include "channels/alarm_panel.h"
#include "channels/input_editors.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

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
    Element = new DigitalEditor(this, {});
    // These are aliases of the editor's controls, which already have this page as their parent.
    Nombre = Element->Nombre;
    Int_NA = Element->Int_NA;
    Int_NC = Element->Int_NC;

    auto* element = new QHBoxLayout;
    element->addWidget(Element->FrameNombre, 2);
    element->addWidget(Element->FrameInterface, 1);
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
    // The title carries the index, so after a change of m_index it is out of date until LoadText
    // runs again.
    Titulo->setText(t("Configuracion entrada digital ") + BlankNumber(m_index));
    Element->loadText(tr);
    Alarms->LoadText();
}

void E_DigitalPage::ChangeIndex(int16_t newIndex)
{
    SwitchElement(*this, m_index, newIndex, 8);
}

void E_DigitalPage::LoadData()
{
    Element->load(m_shell.store().DigitalInputs[m_index]);
    Alarms->load(std::span(m_shell.store().DigitalInputs[m_index].Alarms).first(UsedSlotsOf5));
}

// The editor writes to the record m_index names at this moment. The index must therefore not move
// between a load and its store, or one input's name and contact would land in another's record.
void E_DigitalPage::StoreData()
{
    Element->store(m_shell.store().DigitalInputs[m_index]);
    Alarms->store();
}

E_DigitalPage* InstallDigitalPage(ApplicationShell& shell)
{
    auto* page = new E_DigitalPage(shell);
    shell.addConfigPage(NavPage::E_Digital, page);
    return page;
}
