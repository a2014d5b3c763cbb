/*
 * Runs the action-list editor without a person and checks the list, the rows and the messages that
 * result. EditActionList hands its dialog to the function held in ActionEditorDialog::runner(),
 * which clicks the buttons and returns how the dialog closed; true then means the list was
 * rewritten, false that it was left alone. The first eight entries are actions, with 0 for an
 * empty place, and the ninth passes through unchanged.
 */
#include "automation/action_editor.h"

#include "support/scripted_prompts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the editor instead of a person: the script gets the dialog and
// decides how it closes.
class ActionEditorTest : public testing::Test {
protected:
    ActionEditorTest() { model.TargetDeviceChange(QStringLiteral("Bravik RX5")); }
    // The runner is static and outlives the fixture; left set, it would keep a lambda whose
    // captured locals are gone.
    ~ActionEditorTest() override { ActionEditorDialog::runner() = nullptr; }

    void script(std::function<int(ActionEditorDialog&)> run) { ActionEditorDialog::runner() = std::move(run); }

    static QStringList rows(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // The row must exist, since item() gives null past the end. Depending on the selection mode,
    // setCurrentRow may not select the row, so it is selected explicitly.
    static void pick(QListWidget* list, int row)
    {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }

    ConfigStore store;
    ModelState model;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ActionEditorTest, OkCompactsAndCancelLeavesTheList)
{
    // OK squeezes out the zero between 3 and 5, so 5 moves to index 1, while 42 stays at index 8.
    ActionList list{3, 0, 5, 0, 0, 0, 0, 0, 42};
    store.ActionEditBuffer[8] = 77;
    QStringList shown;
    script([&](ActionEditorDialog& d) {
        shown = rows(d.DeviceList);
        EXPECT_TRUE(d.HelpText->text().isEmpty());
        d.OKButton->click();
        return d.result();
    });
    EXPECT_TRUE(EditActionList(list, store, model, {}, prompts));
    EXPECT_EQ(shown, (QStringList{"3 - Ejecutar macro 2", "5 - Ejecutar macro 4"}));
    EXPECT_EQ(list, (ActionList{3, 5, 0, 0, 0, 0, 0, 0, 42}));
    EXPECT_EQ(store.ActionEditBuffer[8], 77);

    script([](ActionEditorDialog& d) {
        d.AddButton_Click();   // nothing selected: ignored
        pick(d.RefList, 0);
        d.AddButton->click();
        d.CancelButton->click();
        return d.result();
    });
    EXPECT_FALSE(EditActionList(list, store, model, {}, prompts));
    EXPECT_EQ(list, (ActionList{3, 5, 0, 0, 0, 0, 0, 0, 42}));
}

// A code the model does not offer (here a MODBUS action on an RX5) is shown
// and survives OK; adding, deleting and the description work around it.
TEST_F(ActionEditorTest, UnofferedCodeIsShownAndKept)
{
    ActionList list{70, 1, 0, 0, 0, 0, 0, 0, 0};
    script([&](ActionEditorDialog& d) {
        EXPECT_EQ(rows(d.DeviceList),
                  (QStringList{"70 - Leer MODBUS todo (no disponible en este modelo)", "1 - Ejecutar macro 0"}));
        pick(d.RefList, d.RefList->count() - 1);   // 109 - Registrar entrada digital 7
        EXPECT_EQ(d.HelpText->text(), "Provoca el registro del valor logico de la entrada digital especificada.");
        // Duplicates are allowed: two clicks give 70, 1, 109, 109, and deleting row 1 leaves 70,
        // 109, 109.
        d.AddButton->click();
        d.AddButton->click();
        pick(d.DeviceList, 1);
        d.DelButton->click();
        d.OKButton->click();
        return d.result();
    });
    EXPECT_TRUE(EditActionList(list, store, model, {}, prompts));
    EXPECT_EQ(list, (ActionList{70, 109, 109, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ActionEditorTest, NinthActionIsRefusedWithAMessage)
{
    model.CurrentModelName = QStringLiteral("Bravik RX5");
    ActionList list{1, 2, 3, 4, 5, 6, 7, 8, 0};
    script([&](ActionEditorDialog& d) {
        // Row 10 holds code 11. With eight entries the first Add is refused; deleting row 0 makes
        // room, so the second puts 11 at index 7 without another message.
        pick(d.RefList, 10);
        d.AddButton->click();
        EXPECT_EQ(d.DeviceList->count(), 8);
        pick(d.DeviceList, 0);
        d.DelButton->click();
        d.AddButton->click();
        d.OKButton->click();
        return d.result();
    });
    EXPECT_TRUE(EditActionList(list, store, model, {}, prompts));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, "Bravik RX5");
    EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8("No se pueden añadir mas de 8 acciones"));
    EXPECT_EQ(list, (ActionList{2, 3, 4, 5, 6, 7, 8, 11, 0}));
}
