/*
 * Shows the authorised telephones and lets the user add, load and remove entries. The controls are
 * gathered into a PhoneEditor by currentEditor and filled from one by showEditor; the functions
 * that build or read an entry's text work on that structure. The list widget itself holds the
 * entries, which the page exchanges through entries and showEntries. m_maskItems mirrors the rows
 * of MaskSelection, and the kept values carry parts of a loaded entry that the controls cannot
 * show.
 */
#include "settings/phone_list_editor.h"

#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"
#include "shell/whole_row_list.h"

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

PhoneListEditor::PhoneListEditor(ApplicationShell& shell, QWidget* parent) : QGroupBox(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FrameTelefonos"));
    auto* phones = new QGridLayout(this);
    m_label8 = Named(new QLabel(this), "Label8");
    ListaTlf = Named(new WholeRowList(3, this), "ListaTlf");
    ListaTlf->setToolTip(QStringLiteral("Lista de telefonos autorizados"));
    m_label11 = Named(new QLabel(this), "Label11");
    NewTlf = Named(new QLineEdit(this), "NewTlf");
    NewTlf->setMaxLength(PhoneNumberMaxLength);
    NewTlf->setToolTip(QStringLiteral("Telefono en formato internacional"));
    m_label10 = Named(new QLabel(this), "Label10");
    PrioBox = Named(new QComboBox(this), "PrioBox");
    PrioBox->addItems(PriorityItems());
    PrioBox->setToolTip(QStringLiteral("Prioridad del numero"));
    m_label13 = Named(new QLabel(this), "Label13");
    Privilegios = Named(new QComboBox(this), "Privilegios");
    Privilegios->addItems(PrivilegeItems());
    Privilegios->setToolTip(QStringLiteral("Privilegios del numero"));
    CheckMask = Named(new QCheckBox(this), "CheckMask");
    MaskInclude = Named(new QRadioButton(QStringLiteral("Incluir"), this), "MaskInclude");
    MaskExclude = Named(new QRadioButton(QStringLiteral("Excluir"), this), "MaskExclude");
    // The group makes the two modes exclude each other, so the code only ever checks one and never
    // has to uncheck the other.
    auto* maskMode = new QButtonGroup(this);
    maskMode->addButton(MaskInclude);
    maskMode->addButton(MaskExclude);
    MaskInclude->setChecked(true);
    MaskSelection = Named(new WholeRowList(3, this), "MaskSelection");
    MaskSelection->setSelectionMode(QAbstractItemView::MultiSelection);
    // The check box starts unchecked, so the mask controls start disabled, the state
    // CheckMask_Click would give them.
    MaskSelection->setEnabled(false);
    MaskInclude->setEnabled(false);
    MaskExclude->setEnabled(false);
    Anadir = Named(new QPushButton(this), "Anadir");
    Borrar = Named(new QPushButton(this), "Borrar");

    phones->addWidget(m_label8, 0, 0, 1, 2);
    phones->addWidget(ListaTlf, 1, 0, 6, 2);
    phones->addWidget(m_label11, 0, 2);
    phones->addWidget(NewTlf, 0, 3);
    phones->addWidget(m_label10, 1, 2);
    phones->addWidget(PrioBox, 1, 3);
    phones->addWidget(m_label13, 2, 2);
    phones->addWidget(Privilegios, 2, 3);
    phones->addWidget(CheckMask, 3, 2);
    auto* modes = new QHBoxLayout;
    modes->addWidget(MaskInclude);
    modes->addWidget(MaskExclude);
    phones->addLayout(modes, 3, 3);
    phones->addWidget(MaskSelection, 4, 2, 2, 2);
    phones->addWidget(Anadir, 6, 2);
    phones->addWidget(Borrar, 6, 3);

    // toggled fires for setChecked as well as for the user, so the mask controls follow both. The
    // clicked signal used below fires for the user but not for setChecked, so showEditor can set
    // these buttons without losing the mask mode it has just restored.
    connect(CheckMask, &QCheckBox::toggled, this, &PhoneListEditor::CheckMask_Click);
    // The user's choice of mask replaces a mode no option stands for.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(CheckMask), static_cast<QAbstractButton*>(MaskInclude),
                               static_cast<QAbstractButton*>(MaskExclude)})
        connect(b, &QAbstractButton::clicked, this, [this] { m_keptMaskMode.reset(); });
    connect(Anadir, &QPushButton::clicked, this, &PhoneListEditor::Anadir_Click);
    connect(Borrar, &QPushButton::clicked, this, &PhoneListEditor::Borrar_Click);
    connect(ListaTlf, &QListWidget::itemDoubleClicked, this, &PhoneListEditor::ListaTlf_DblClick);
    // A model switch changes the channels a mask can name.
    connect(&shell, &ApplicationShell::modelSwitched, this, &PhoneListEditor::LoadMaskSelection);
}

QString PhoneListEditor::tr(const QString& text) const
{
    return TranslateWith(m_shell.translator(), text);
}

void PhoneListEditor::LoadText()
{
    setTitle(tr(QStringLiteral("Lista telefonos autorizados")));
    // The list is named by its frame's caption, so an upload or a save can
    // name it.
    ListaTlf->setAccessibleName(title());
    NewTlf->setAccessibleName(tr(QStringLiteral("Telefono:")));
    m_label8->setText(tr(QStringLiteral("Lista de telefonos, doble click para editar:")));
    m_label11->setText(tr(QStringLiteral("Telefono:")));
    m_label10->setText(tr(QStringLiteral("Prioridad:")));
    m_label13->setText(tr(QStringLiteral("Privilegios:")));
    CheckMask->setText(tr(QStringLiteral("Habilitar mascara")));
    Anadir->setText(tr(QStringLiteral("Añadir")));
    Borrar->setText(tr(QStringLiteral("Borrar")));
}

void PhoneListEditor::LoadMaskSelection()
{
    // The stored items and the widget rows must stay the same list in the same order: the
    // selection is passed on by row number and read against m_maskItems.
    m_maskItems = MaskSelectionItems(m_shell.core().model());
    MaskSelection->clear();
    MaskSelection->addItems(m_maskItems);
}

void PhoneListEditor::Form_Load()
{
    // Called directly because toggled fires only on a change, and a check box still in its first
    // state has sent none.
    CheckMask_Click();
    Privilegios->setCurrentIndex(DefaultPrivilegeItem);
    PrioBox->setCurrentIndex(DefaultPriorityItem);
}

QStringList PhoneListEditor::entries() const
{
    QStringList items;
    for (int i = 0; i < ListaTlf->count(); ++i)
        items << ListaTlf->item(i)->text();
    return items;
}

void PhoneListEditor::showEntries(const QStringList& entries)
{
    // The red marks belong to the items and go with them, so the new entries have to be checked
    // again.
    ListaTlf->clear();
    ListaTlf->addItems(entries);
    checkPhoneList();
}

void PhoneListEditor::selectFirstEntry()
{
    if (ListaTlf->count() > 0)
        ListaTlf->setCurrentRow(0);
}

void PhoneListEditor::checkPhoneList()
{
    // Entries read from a device or a file follow the editor's rule: a
    // number it would refuse is shown red on its own entry, kept and saved as
    // it is; the upload names it and sends nothing. The editor adds no such
    // entry, so the list never refuses a save.
    for (int i = 0; i < ListaTlf->count(); ++i) {
        QListWidgetItem* item = ListaTlf->item(i);
        // Field 1 of an entry's comma-separated text is the telephone number.
        const bool invalid = !IsPhoneNumberText(GetCsvField(item->text(), 1));
        // The empty brush removes an earlier mark, so the check can be repeated over the whole
        // list at any time.
        item->setBackground(invalid ? QBrush(QColor(255, 0, 0)) : QBrush());
    }
}

PhoneEditor PhoneListEditor::currentEditor() const
{
    // The kept values travel with the visible choices; without them, adding a loaded entry again
    // would lose a priority, privilege or mask mode that no control offers. maskSelected gets one
    // flag per row, in row order.
    PhoneEditor e;
    e.number = NewTlf->text();
    e.priorityItem = PrioBox->currentIndex();
    e.privilegeItem = Privilegios->currentIndex();
    e.keptPriority = m_keptPriority;
    e.keptPrivilege = m_keptPrivilege;
    e.keptMaskMode = m_keptMaskMode;
    e.maskEnabled = CheckMask->isChecked();
    e.maskExclude = MaskExclude->isChecked();
    for (int i = 0; i < MaskSelection->count(); ++i)
        e.maskSelected << MaskSelection->item(i)->isSelected();
    return e;
}

void PhoneListEditor::showEditor(const PhoneEditor& e)
{
    // The reverse of currentEditor. It overwrites all three kept values, so none is left over from
    // the entry edited before.
    NewTlf->setText(e.number);
    PrioBox->setCurrentIndex(e.priorityItem);
    Privilegios->setCurrentIndex(e.privilegeItem);
    m_keptPriority = e.keptPriority;
    m_keptPrivilege = e.keptPrivilege;
    m_keptMaskMode = e.keptMaskMode;
    CheckMask->setChecked(e.maskEnabled);   // a change runs CheckMask_Click
    (e.maskExclude ? MaskExclude : MaskInclude)->setChecked(true);
    // value(i) gives false past the end, so a shorter flag list is accepted: with two flags and
    // five rows, rows 2 to 4 are deselected.
    for (int i = 0; i < MaskSelection->count(); ++i)
        MaskSelection->item(i)->setSelected(e.maskSelected.value(i));
    // Needed although setChecked may already have run it: an unchanged check box sends no signal,
    // and the mode was set after that signal. With the mask off, this last call puts the mode back
    // to MaskInclude.
    CheckMask_Click();
}

void PhoneListEditor::resetEditor()
{
    // Passes the number of mask items so that the blank editor can match the list for the current
    // model.
    showEditor(ResetPhoneEditor(int(m_maskItems.size())));
    NewTlf->setFocus();
}

void PhoneListEditor::CheckMask_Click()
{
    // Turning the mask off returns the mode to MaskInclude but leaves the selected rows selected,
    // merely disabled, so they are there again when it is turned back on.
    const bool on = CheckMask->isChecked();
    MaskSelection->setEnabled(on);
    MaskInclude->setEnabled(on);
    MaskExclude->setEnabled(on);
    if (!on)
        MaskInclude->setChecked(true);
}

void PhoneListEditor::Anadir_Click()
{
    // The decision is made from a snapshot and the present entry count, without touching the
    // controls; the code below only carries out the outcome.
    const PhoneAddResult r = AddPhoneEntry(currentEditor(), m_maskItems, ListaTlf->count());
    if (!r.message.isEmpty())
        m_shell.core().prompts().message(m_shell.core().model().CurrentModelName, tr(r.message));
    // The two outcomes that return early keep the editor's contents so the user can correct them.
    // The others leave the switch and reach resetEditor, including ListFull, where nothing was
    // added.
    switch (r.outcome) {
    case PhoneAddOutcome::InvalidNumber:
        NewTlf->setFocus();
        return;
    case PhoneAddOutcome::TooManyChannels:
        return;
    case PhoneAddOutcome::Added:
        ListaTlf->addItem(r.item);
        checkPhoneList();
        break;
    case PhoneAddOutcome::ListFull:
    case PhoneAddOutcome::Reset:
        break;
    }
    resetEditor();
}

void PhoneListEditor::Borrar_Click()
{
    const QList<QListWidgetItem*> selected = ListaTlf->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListaTlf->takeItem(ListaTlf->row(selected.first()));
    checkPhoneList();
}

void PhoneListEditor::ListaTlf_DblClick()
{
    // A double click makes its item current, so the handler needs no argument and can also be
    // called directly; with no current item it does nothing.
    QListWidgetItem* item = ListaTlf->currentItem();
    if (!item)
        return;
    // The entry stays in the list while it is edited, since only its text is read.
    showEditor(LoadPhoneEditor(item->text(), currentEditor(), m_maskItems));
}
