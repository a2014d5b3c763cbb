/*
 * Lets the user put together a list of actions from those the model offers. EditActionList copies
 * the caller's list into the store's edit buffer, runs the dialog on that buffer and copies it
 * back. The dialog itself changes only m_edit, its working copy, and redraws the configured list
 * from it after each change. Aceptar writes m_edit to the buffer; Cancelar leaves the buffer as it
 * was.
 */
#include "automation/action_editor.h"

#include "shell/main_window.h"
#include "shell/page_parts.h"
#include "shell/title_width.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Returns a reference to one function shared by all dialogs, so a caller can assign a script that
// runs in place of exec(). It starts empty, and a script stays set until it is replaced.
std::function<int(ActionEditorDialog&)>& ActionEditorDialog::runner()
{
    static std::function<int(ActionEditorDialog&)> script;
    return script;
}

// The buffer must outlive the dialog, since Aceptar writes to it. m_edit is built from m_offered,
// so the class must declare m_offered first: members are initialised in the order of declaration,
// not of this list.
ActionEditorDialog::ActionEditorDialog(ActionList& buffer, const ModelState& model, const TranslateFn& translate,
                                       UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_buffer(buffer),
      m_model(model),
      m_translate(translate),
      m_prompts(prompts),
      m_offered(OfferedActions(model, translate)),
      m_edit(buffer, m_offered, translate)
{
    setObjectName(QStringLiteral("ActEdit"));
    setWindowIcon(ProgramIcon());

    LabelRef = Named(new QLabel(this), "LabelRef");
    RefList = Named(new QListWidget(this), "RefList");
    LabelDevice = Named(new QLabel(this), "LabelDevice");
    DeviceList = Named(new QListWidget(this), "DeviceList");
    HelpText = Named(new QLabel(this), "HelpText");
    HelpText->setWordWrap(true);
    HelpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for the description even while the label is empty.
    HelpText->setMinimumHeight(80);
    AddButton = Named(new QPushButton(this), "AddButton");
    DelButton = Named(new QPushButton(this), "DelButton");
    OKButton = Named(new QPushButton(this), "OKButton");
    CancelButton = Named(new QPushButton(this), "CancelButton");
    RefList->setMinimumWidth(260);
    DeviceList->setMinimumWidth(260);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelRef, 0, 0);
    grid->addWidget(RefList, 1, 0, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addWidget(DelButton);
    buttons->addSpacing(12);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1, 2, 1);
    grid->addWidget(LabelDevice, 0, 2);
    grid->addWidget(DeviceList, 1, 2);
    grid->addWidget(HelpText, 2, 2);
    // Row 1 takes the spare height, so the lists grow with the window and the help text does not.
    grid->setRowStretch(1, 1);

    // Set pair by pair, because the default order follows creation and would visit DeviceList
    // before AddButton.
    setTabOrder(RefList, AddButton);
    setTabOrder(AddButton, DeviceList);
    setTabOrder(DeviceList, DelButton);
    setTabOrder(DelButton, OKButton);
    setTabOrder(OKButton, CancelButton);

    KeepTitleWhole(this);
    LoadText();
    for (const ActionItem& item : m_offered) {
        auto* row = new QListWidgetItem(item.text, RefList);
        // The code travels with the row, so the handlers need not map a row number back to an
        // action.
        row->setData(Qt::UserRole, int(item.code));
    }
    showConfigured();

    // Connected after the lists are filled, so filling them does not run the handlers.
    connect(RefList, &QListWidget::currentRowChanged, this, [this] { RefList_Click(); });
    connect(AddButton, &QPushButton::clicked, this, &ActionEditorDialog::AddButton_Click);
    connect(DelButton, &QPushButton::clicked, this, &ActionEditorDialog::DelButton_Click);
    connect(OKButton, &QPushButton::clicked, this, &ActionEditorDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ActionEditorDialog::LoadText()
{
    // The Spanish text itself is handed to the translator, so rewording a caption also changes
    // what is looked up.
    const auto tr = [this](const char* text) { return TranslateWith(m_translate, QString::fromUtf8(text)); };
    setWindowTitle(tr("Editar acciones"));
    AddButton->setText(tr("Añadir --->"));
    CancelButton->setText(tr("Cancelar"));
    DelButton->setText(tr("Eliminar"));
    LabelDevice->setText(tr("Acciones configuradas:"));
    LabelRef->setText(tr("Acciones disponibles:"));
    OKButton->setText(tr("Aceptar"));
}

// Rebuilds every row from m_edit, so row n on screen is item n of the working copy.
// DelButton_Click depends on that. Item pointers taken before the call are dead after it.
void ActionEditorDialog::showConfigured()
{
    DeviceList->clear();
    for (const ActionItem& item : m_edit.items()) {
        auto* row = new QListWidgetItem(item.text, DeviceList);
        row->setData(Qt::UserRole, int(item.code));
    }
    // Nothing stays picked, so a second click on the delete button removes nothing until a row is
    // chosen again.
    DeviceList->setCurrentRow(-1);
}

void ActionEditorDialog::RefList_Click()
{
    const QListWidgetItem* item = RefList->currentItem();
    // A row can be current without being selected, so both are checked before its text is shown.
    if (!item || !item->isSelected()) {
        HelpText->clear();
        return;
    }
    const auto description = ActionDescription(static_cast<int16_t>(item->data(Qt::UserRole).toInt()));
    // A code without a description clears the help text, so that of the previous row does not
    // linger.
    HelpText->setText(description ? TranslateWith(m_translate, *description) : QString());
}

void ActionEditorDialog::AddButton_Click()
{
    const QListWidgetItem* item = RefList->currentItem();
    if (!item || !item->isSelected())
        return;
    // A refused add leaves the working copy and the list as they were. The 8 in the message is
    // fixed text and has to be changed by hand if the limit changes.
    if (!m_edit.add({static_cast<int16_t>(item->data(Qt::UserRole).toInt()), item->text()})) {
        m_prompts.message(m_model.CurrentModelName,
                          TranslateWith(m_translate, QStringLiteral("No se pueden añadir mas de")) +
                              QStringLiteral(" 8") + TranslateWith(m_translate, QStringLiteral(" acciones")));
        return;
    }
    showConfigured();
}

void ActionEditorDialog::DelButton_Click()
{
    const QListWidgetItem* item = DeviceList->currentItem();
    if (!item || !item->isSelected())
        return;
    // Removes by position, not by code, so it is the picked row that goes.
    m_edit.remove(DeviceList->row(item));
    showConfigured();
}

void ActionEditorDialog::OKButton_Click()
{
    // Must come before accept(): EditActionList copies the buffer back once the dialog has closed,
    // and edits still in m_edit would be lost.
    m_edit.storeInto(m_buffer);
    accept();
}

bool EditActionList(ActionList& list, ConfigStore& store, const ModelState& model, const TranslateFn& translate,
                    UserPrompts& prompts, QWidget* parent)
{
    ActionList& buffer = store.ActionEditBuffer;
    // Copies exactly Positions entries, so both lists must hold at least that many.
    std::copy_n(list.begin(), ActionListEdit::Positions, buffer.begin());
    int result = QDialog::Rejected;
    {
        ActionEditorDialog dialog(buffer, model, translate, prompts, parent);
        dialog.setModal(true);
        auto& run = ActionEditorDialog::runner();
        // A script's return value takes the place of exec()'s and decides the result in the same
        // way.
        result = run ? run(dialog) : dialog.exec();
    }
    // The buffer comes back whatever closed the dialog: after Cancel it still
    // holds what was handed in.
    std::copy_n(buffer.begin(), ActionListEdit::Positions, list.begin());
    // True after Aceptar even if nothing was changed: it tells how the dialog closed, not whether
    // the list differs.
    return result == QDialog::Accepted;
}
