/*
 * Edits the macro and equation pool as a list of text lines. The add buttons check the boxes,
 * compose a line and pass it to append; append and the remove button refresh the free-room text
 * and call StoreData. The list widget is the working copy: lines() reads it for the free-room
 * count and for the store, and LoadData replaces it from the store.
 */
#include "automation/macros_page.h"

#include "automation/macro_pool.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

MacrosPage::MacrosPage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("Macros"));
    QVBoxLayout* page = AddPageHeading(this, shell, QStringLiteral("Macros"), Titulo, Help);
    Label4 = new QLabel(this);
    MacroNum = new QComboBox(this);
    // Items are added in number order from 0, so currentIndex is the macro number itself.
    for (int n = 0; n < MacroNumbers; ++n)
        MacroNum->addItem(BlankNumber(n));
    MacroNum->setCurrentIndex(0);
    Label1 = new QLabel(this);
    MacroName = new QLineEdit(this);
    Label2 = new QLabel(this);
    MacroCommand = new QLineEdit(this);
    // The add buttons test the same MacroTextFaults again, so text with faults stays out of the
    // pool.
    for (QLineEdit* box : {MacroName, MacroCommand})
        GuardDeviceText(box, MacroTextFaults);
    AddBut = new QPushButton(this);
    AddEqBut = new QPushButton(this);
    DelBut = new QPushButton(this);
    Label8 = new QLabel(this);
    FreeMem = new QLabel(this);
    MacroPool = new QListWidget(this);
    MacroPool->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* boxes = new QGridLayout;
    boxes->addWidget(Label4, 0, 0);
    boxes->addWidget(Label1, 0, 1);
    boxes->addWidget(Label2, 0, 2);
    boxes->addWidget(MacroNum, 1, 0);
    boxes->addWidget(MacroName, 1, 1);
    boxes->addWidget(MacroCommand, 1, 2);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(2, 3);
    page->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBut);
    buttons->addWidget(AddEqBut);
    buttons->addWidget(DelBut);
    buttons->addStretch(1);
    page->addLayout(buttons);
    auto* listHead = new QHBoxLayout;
    listHead->addWidget(Label8);
    listHead->addStretch(1);
    listHead->addWidget(FreeMem);
    page->addLayout(listHead);
    page->addWidget(MacroPool, 1);

    connect(AddBut, &QPushButton::clicked, this, &MacrosPage::AddBut_Click);
    connect(AddEqBut, &QPushButton::clicked, this, &MacrosPage::AddEqBut_Click);
    connect(DelBut, &QPushButton::clicked, this, &MacrosPage::DelBut_Click);
    connect(MacroPool, &QListWidget::itemDoubleClicked, this, &MacrosPage::MacroPool_DblClick);
}

QString MacrosPage::caption(const QString& spanish) const
{
    return TranslateWith(m_shell.translator(), spanish);
}

void MacrosPage::message(const QString& text)
{
    m_shell.core().prompts().message(m_shell.core().model().CurrentModelName, text);
}

void MacrosPage::LoadText()
{
    Titulo->setText(caption(QStringLiteral("Configuracion Macros / Ecuaciones")));
    AddBut->setText(caption(QStringLiteral("Añadir Macro")));
    AddEqBut->setText(caption(QStringLiteral("Añadir Ecuacion")));
    DelBut->setText(caption(QStringLiteral("Eliminar")));
    Label1->setText(caption(QStringLiteral("Nombre:")));
    Label2->setText(caption(QStringLiteral("Comando:")));
    Label4->setText(caption(QStringLiteral("Macro / Equacion:")));
    Label8->setText(caption(QStringLiteral("Doble click para editar:")));
    MacroName->setAccessibleName(caption(QStringLiteral("Nombre:")));
    MacroCommand->setAccessibleName(caption(QStringLiteral("Comando:")));
}

QStringList MacrosPage::lines() const
{
    QStringList list;
    for (int i = 0; i < MacroPool->count(); ++i)
        list << MacroPool->item(i)->text();
    return list;
}

// Counts the lines shown, not the stored table, so it can run before StoreData.
void MacrosPage::UpdateFreeMemory()
{
    FreeMem->setText(MacroPoolFreeText(lines(), m_shell.translator()));
}

void MacrosPage::LoadData()
{
    MacroPool->clear();
    MacroPool->addItems(MacroPoolFromStore(m_shell.store().MacroTable));
    UpdateFreeMemory();
}

void MacrosPage::StoreData()
{
    // A list that still shows the pool leaves it as it is (gaps read from a
    // file included): only an edit packs it.
    MacroTableConfig& table = m_shell.store().MacroTable;
    const QStringList list = lines();
    // MacroPoolFromStore also filled the list in LoadData, so an unedited list compares equal
    // here.
    if (list != MacroPoolFromStore(table))
        StoreMacroPool(list, table);
}

// Tests and reports in one step, so call it only when a line is about to be added.
bool MacrosPage::poolFull()
{
    if (MacroPool->count() < MacroPoolLines)
        return false;
    message(caption(QStringLiteral("No se pueden añadir mas de")) + BlankNumber(MacroPoolLines)
            + caption(QStringLiteral(" lineas")));
    return true;
}

// The callers have checked text and line count before this. Too little room only brings a message:
// the line stays in the list and is stored.
void MacrosPage::append(const QString& line)
{
    MacroPool->addItem(line);
    if (MacroPoolFreeRoom(lines()) < 0)
        message(caption(QStringLiteral("La linea no cabe en la memoria de macros del equipo:"))
                + MacroPoolFreeText(lines(), m_shell.translator()));
    UpdateFreeMemory();
    StoreData();
}

// Empty or faulty text ends the click silently. The boxes are cleared only after append, so a
// refused click keeps what was typed.
void MacrosPage::AddBut_Click()
{
    if (MacroCommand->text().isEmpty() || MacroTextFaults(MacroCommand->text()) != 0
        || MacroTextFaults(MacroName->text()) != 0)
        return;
    if (poolFull())
        return;
    const int n = MacroNum->currentIndex();
    append(MacroLine(n, MacroCommand->text(), MacroName->text()));
    // The number moves on after each macro, up to 39.
    if (n < 39)
        MacroNum->setCurrentIndex(n + 1);
    MacroCommand->clear();
    MacroName->clear();
}

// Equations take the lower numbers only: an index from EquationNumbers up is refused. The name is
// not checked for faults because it does not enter the line.
void MacrosPage::AddEqBut_Click()
{
    if (MacroCommand->text().isEmpty() || MacroTextFaults(MacroCommand->text()) != 0)
        return;
    const int n = MacroNum->currentIndex();
    if (n >= EquationNumbers) {
        message(caption(QStringLiteral("Debe seleccionar un numero de ecuacion menor a")) + BlankNumber(EquationNumbers));
        return;
    }
    // Asked before the note about the name, which would make no sense if nothing is added.
    if (poolFull())
        return;
    if (!MacroName->text().isEmpty())
        message(caption(QStringLiteral("El campo nombre se descartara")));
    append(EquationLine(n, MacroCommand->text()));
    // Stops at the last equation number, so the next click is not refused for its number.
    if (n < EquationNumbers - 1)
        MacroNum->setCurrentIndex(n + 1);
    MacroCommand->clear();
    MacroName->clear();
}

void MacrosPage::DelBut_Click()
{
    const int row = MacroPool->currentRow();
    // A current row can remain after its selection is cleared, so both are checked. takeItem hands
    // the item over without freeing it, hence the delete.
    if (row >= 0 && MacroPool->currentItem() && MacroPool->currentItem()->isSelected())
        delete MacroPool->takeItem(row);
    UpdateFreeMemory();
    StoreData();
}

// Only the command and the name are filled in; MacroNum keeps its number, and a following add
// appends a new line and leaves the old one in place.
void MacrosPage::MacroPool_DblClick()
{
    const QListWidgetItem* item = MacroPool->currentItem();
    if (!item)
        return;
    const MacroLineParts parts = ParseMacroLine(item->text());
    MacroCommand->setText(parts.command);
    MacroName->setText(parts.name);
}

MacrosPage* InstallMacrosPage(ApplicationShell& shell)
{
    auto* page = new MacrosPage(shell);
    shell.addConfigPage(NavPage::Macros, page);
    return page;
}
