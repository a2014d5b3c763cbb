/*
 * Edits one auxiliary input of the store together with its alarm slots. The constructor builds the
 * controls once with the helpers of ChannelExtPage; LoadText captions them, LoadData fills them
 * from store().AuxInputs[Index], and StoreData writes them back to the same entry. The base class
 * sets the order: on a change of channel it calls StoreData while Index still names the old input,
 * then loads the new one.
 */
#include "channels_ext/aux_page.h"

#include "channels_ext/channel_page_rules.h"
#include "shell/application_shell.h"
#include "shell/text_forms.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

AuxPage::AuxPage(ApplicationShell& shell, QWidget* parent) : ChannelExtPage(shell, "E_Aux", UsedSlotsOf5, nullptr, parent)
{
    addNameAndUnit();
    Nombre->setToolTip(QStringLiteral("Nombre de la señal"));
    Unidad->setToolTip(QStringLiteral("Unidad de medida de la señal"));
    m_frameInterface = frame("FrameInterface", nullptr);
    Int_NoHabil = option("Int_NoHabil");
    Int_Habil = option("Int_Habil");
    for (QRadioButton* b : {Int_NoHabil, Int_Habil})
        b->setToolTip(QStringLiteral("Seleccione la interfaz electrica"));
    // List order gives the ids, Int_NoHabil 0 and Int_Habil 1. LoadData and StoreData convert
    // between these ids and the stored code through EnableInterfaceCodes, so the order here has to
    // agree with that table.
    m_interface = optionGroup(m_frameInterface, {Int_NoHabil, Int_Habil});

    m_frameConversion = frame("FrameConversion", nullptr);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    IE = numberBox("IE", 12, "float");
    FE = numberBox("FE", 12, "float");
    EqIE = numberBox("EqIE", 12, "float");
    EqFE = numberBox("EqFE", 12, "float");
    QLineEdit* boxes[4] = {IE, FE, EqIE, EqFE};
    // k % 2 is the row and k / 2 the pair of columns: FE (k = 1) lands in row 1, columns 0 and 1,
    // while EqIE (k = 2) lands in row 0, columns 2 and 3.
    for (int k = 0; k < 4; ++k) {
        m_labels[k] = new QLabel(m_frameConversion);
        m_labels[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        boxes[k]->setParent(m_frameConversion);
        // Label1 IE Label3 EqIE / Label2 FE Label4 EqFE
        grid->addWidget(m_labels[k], k % 2, (k / 2) * 2);
        grid->addWidget(boxes[k], k % 2, (k / 2) * 2 + 1);
    }
    // frame() installs a QHBoxLayout on the box it builds, which is what makes this static cast
    // valid.
    static_cast<QBoxLayout*>(m_frameConversion->layout())->addLayout(grid);

    fields()->addWidget(m_frameInterface, 0, 2);
    fields()->addWidget(m_frameConversion, 1, 0, 1, 3);
}

void AuxPage::LoadText()
{
    setWindowTitle(translated("Configuracion entrada auxiliar"));
    Titulo->setText(AuxInputTitle(m_shell.translator(), Index));
    nameAndUnitTexts();
    m_frameInterface->setTitle(translated("Interfaz"));
    m_frameConversion->setTitle(translated("Parametros conversion a unidad de ingenieria"));
    Int_NoHabil->setText(translated("No habil."));
    Int_Habil->setText(translated("Habil."));
    m_labels[0]->setText(translated("Inicio escala:"));
    m_labels[1]->setText(translated("Fondo escala:"));
    m_labels[2]->setText(translated("--> Equivalencia en unidad ingenieria:"));
    m_labels[3]->setText(translated("--> Equivalencia en unidad ingenieria:"));
    IE->setAccessibleName(m_labels[0]->text());
    FE->setAccessibleName(m_labels[1]->text());
    // Both equivalence labels carry the same text, so each accessible name is also built from the
    // caption of its own scale end to tell the two boxes apart.
    EqIE->setAccessibleName(EquivalentCaption(m_labels[2]->text(), m_labels[0]->text()));
    EqFE->setAccessibleName(EquivalentCaption(m_labels[3]->text(), m_labels[1]->text()));
    Alarms->LoadText();
}

void AuxPage::LoadData()
{
    const AuxInputConfig& a = store().AuxInputs[Index];
    ShowBoxText(Nombre, a.Name);
    ShowBoxText(Unidad, a.Unit);
    selectOption(m_interface, OptionOfCode(a.Interface, EnableInterfaceCodes));
    ShowBoxText(IE, FormatDecimal(a.InputStart));
    ShowBoxText(FE, FormatDecimal(a.InputEnd));
    ShowBoxText(EqIE, FormatDecimal(a.ScaleStart));
    ShowBoxText(EqFE, FormatDecimal(a.ScaleEnd));
    // The panel gets a span over the store's own alarm array, not a copy of it.
    loadAlarms(store().AuxInputs[Index].Alarms);
}

void AuxPage::StoreData()
{
    AuxInputConfig& a = store().AuxInputs[Index];
    a.Name = Nombre->text();
    a.Unit = Unidad->text();
    // checkedId() is -1 while no button is checked, the state selectOption leaves when the loaded
    // code has no option.
    StoreOptionCode(m_interface->checkedId(), EnableInterfaceCodes, a.Interface);
    storeNumber(IE, a.InputStart);
    storeNumber(FE, a.InputEnd);
    storeNumber(EqIE, a.ScaleStart);
    storeNumber(EqFE, a.ScaleEnd);
    Alarms->store();
}
