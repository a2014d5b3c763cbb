#pragma once

#include "automation/action_list_edit.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/store.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// Edits positions 0..7 of `list` in the modal action-list editor, handing it over through store.ActionEditBuffer as the
// caller's hand-over does; returns true when the user confirmed with OK (list changed in place), false otherwise (list unchanged).
//
// A page's action button needs nothing else:
//     connect(BotonAlto, &QPushButton::clicked, this, [this] {
//         if (EditActionList(slot.ActionsHigh, store, model, translate, prompts, this))
//             emit changed();
//     });
// Position 8 of the list and of the buffer is never touched. A list
// confirmed with OK comes back compacted (empty positions dropped, order
// kept); a code the selected model does not offer is shown and kept.
bool EditActionList(ActionList& list, ConfigStore& store, const ModelState& model, const TranslateFn& translate,
                    UserPrompts& prompts, QWidget* parent = nullptr);

// The editor window ("Editar acciones"): the actions the model offers on
// the left, the configured ones on the right, the description of the
// offered action selected below them. It reads the buffer when created and
// writes it only on OK.
class ActionEditorDialog : public QDialog {
    Q_OBJECT
public:
    ActionEditorDialog(ActionList& buffer, const ModelState& model, const TranslateFn& translate, UserPrompts& prompts,
                       QWidget* parent = nullptr);

    // Captions through the translation table.
    void LoadText();

    // Handlers, also driven by the tests.
    void RefList_Click();
    void AddButton_Click();
    void DelButton_Click();
    void OKButton_Click();

    const ActionListEdit& edit() const { return m_edit; }

    QListWidget* RefList = nullptr;
    QListWidget* DeviceList = nullptr;
    QLabel* LabelRef = nullptr;
    QLabel* LabelDevice = nullptr;
    QLabel* HelpText = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* DelButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // How EditActionList shows the dialog: exec() unless a test puts a
    // script here (it drives the dialog and returns what exec would).
    static std::function<int(ActionEditorDialog&)>& runner();

private:
    void showConfigured();

    ActionList& m_buffer;
    const ModelState& m_model;
    TranslateFn m_translate;
    UserPrompts& m_prompts;
    QList<ActionItem> m_offered;
    ActionListEdit m_edit;
};
