/*
 * Shows one math channel of the store and writes it back. The constructor builds the widgets,
 * LoadText gives them their captions, and LoadData and StoreData copy between the widgets and the
 * record at Index. Both must run with the same Index, or the texts of one channel land in the
 * record of another.
 */
#include "channels_ext/math_page.h"

#include "channels_ext/channel_page_rules.h"
#include "shell/application_shell.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

MathPage::MathPage(ApplicationShell& shell, QWidget* parent) : ChannelExtPage(shell, "E_Math", UsedSlotsOf2, "Math", parent)
{
    addNameAndUnit();
    Ecuacion = textBox("Ecuacion", 31);
    m_frameConversion = frame("FrameConversion", Ecuacion);
    m_frameInterface = frame("FrameInterface", nullptr);
    Int_NoHabil = option("Int_NoHabil");
    Int_Habil = option("Int_Habil");
    m_interface = optionGroup(m_frameInterface, {Int_NoHabil, Int_Habil});

    fields()->addWidget(m_frameInterface, 0, 2);
    fields()->addWidget(m_frameConversion, 1, 0, 1, 3);
}

void MathPage::LoadText()
{
    setWindowTitle(translated("Configuracion canal matematico"));
    Titulo->setText(ChannelTitle(m_shell.translator(), "Configuracion canal matematico ", Index));
    nameAndUnitTexts();
    m_frameInterface->setTitle(translated("Interfaz"));
    m_frameConversion->setTitle(translated("Ecuacion de conversion"));
    Int_NoHabil->setText(translated("No habil."));
    Int_Habil->setText(translated("Habil."));
    // Taken from the frame title, so it has to follow setTitle above.
    Ecuacion->setAccessibleName(m_frameConversion->title());
    Alarms->LoadText();
}

void MathPage::LoadData()
{
    const MathChannelConfig& m = store().MathChannels[Index];
    ShowBoxText(Nombre, m.Name);
    ShowBoxText(Unidad, m.Unit);
    // The stored code becomes a button id through EnableInterfaceCodes, and StoreData goes back
    // through the same table, so the two calls have to stay paired.
    selectOption(m_interface, OptionOfCode(m.Interface, EnableInterfaceCodes));
    ShowBoxText(Ecuacion, m.Equation);
    loadAlarms(store().MathChannels[Index].Alarms);
}

void MathPage::StoreData()
{
    MathChannelConfig& m = store().MathChannels[Index];
    m.Name = Nombre->text();
    m.Unit = Unidad->text();
    StoreOptionCode(m_interface->checkedId(), EnableInterfaceCodes, m.Interface);
    m.Equation = Ecuacion->text();
    Alarms->store();
}
