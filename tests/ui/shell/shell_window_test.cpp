/*
 * The shell is started on settings held in memory, and its window, navigation tree and model
 * choice are checked as the model, the link and the language change. A model switch goes through
 * the core and must reach the caption, the tree and the choice box together. ShellWindow prepares
 * the language path, the hooks and the settings before a test calls start, which reads them. The
 * LanguageDialogTest cases need no shell: they fill a Lang from a small file, or from none, and
 * see which group the dialog selects.
 */
#include "shell/application_shell.h"
#include "shell/language_dialog.h"
#include "shell/model_choice_dialog.h"
#include "shell/nav_tree_widget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Answers without opening a box, so no test waits for a user: questions get "no", the password
// request gets nothing, and message texts are kept for counting.
struct QuietPrompts : UserPrompts {
    QStringList messages;
    void message(const QString&, const QString& text) override { messages << text; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};

struct ShellWindow : ::testing::Test {
    QTemporaryDir dir;
    MemorySettingsStore settings;
    QuietPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    // Declared last because it is built from the members above: they must exist before it and
    // outlive it.
    ApplicationShell app{settings, lang, model, device, &prompts};

    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));   // no file: Spanish
        // An empty hook, so that start-up cannot stop at a language question.
        app.core().hooks.askLanguage = [] {};
        // The assignment replaces the whole map, so tests insert "Target" afterwards. Numbers
        // carry a leading blank, the form in which ClosingStoresPortAndLanguage finds them written
        // back.
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}};
    }
};

}  // namespace

TEST_F(ShellWindow, CaptionFollowsTheModelSwitch)
{
    settings.values.insert("Target", "Sorvo VE");
    app.start({});
    MainWindow& w = app.window();
    EXPECT_EQ(w.windowTitle(), "Tesselar Sorvo VE v5.61");
    ASSERT_EQ(w.tree()->topLevelItemCount(), 1);
    EXPECT_TRUE(w.tree()->topLevelItem(0)->isExpanded());
    EXPECT_NE(w.tree()->node("Grupos"), nullptr);
    EXPECT_EQ(w.tree()->node("MODBUS_0"), nullptr);

    // A switch at run time rebuilds the nodes: "Grupos" goes, and the MODBUS channels come,
    // numbered from 0, so that "MODBUS_95" is the ninety-sixth.
    app.core().TargetDeviceChange("Bravik J400 MODBUS");
    EXPECT_EQ(w.windowTitle(), "Tesselar Bravik J400 MODBUS v5.61");
    EXPECT_EQ(w.tree()->node("Grupos"), nullptr);
    EXPECT_NE(w.tree()->node("MODBUS_95"), nullptr);

    // The tree panel at the left; the window can grow but never shrink
    // below the client area the pages are laid out for.
    EXPECT_EQ(w.minimumSize(), MainWindow::ClientSize);
    EXPECT_GT(w.maximumSize().width(), MainWindow::ClientSize.width());
    w.show();
    EXPECT_GE(w.tree()->parentWidget()->width(), MainWindow::TreePanelWidth);
    EXPECT_EQ(w.tree()->parentWidget()->x(), 0);
}

// Every label of every model's tree shows whole, and the pages keep the room
// they are laid out for beside it.
TEST_F(ShellWindow, TreeLabelsAreNotCutOnAnyModel)
{
    app.start({});
    MainWindow& w = app.window();
    w.show();
    for (const QString& name : ModelNames()) {
        SCOPED_TRACE(name.toStdString());
        app.core().TargetDeviceChange(name);
        // Lets the window settle after the switch before anything is measured.
        QCoreApplication::processEvents();
        NavTreeWidget* tree = w.tree();
        tree->expandAll();
        // Expanding can bring up a vertical scroll bar, which narrows the viewport, so pending
        // layout work has to run before the widths are compared.
        QCoreApplication::processEvents();
        const QFontMetrics metrics(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect row = tree->visualItemRect(*it);
            // The row's x is its indentation, so deeper nodes have less room: a label 100 pixels
            // wide at x 40 needs a viewport of at least 140.
            EXPECT_LE(row.x() + metrics.horizontalAdvance((*it)->text(0)), tree->viewport()->width())
                << (*it)->text(0).toStdString();
        }
        EXPECT_GE(w.mdiArea()->width(), MainWindow::PageAreaMinWidth);
    }
}

TEST_F(ShellWindow, ModelChoiceIsABorderlessPageAtTheTopLeft)
{
    app.start({});
    ModelChoiceDialog* dialog = app.modelChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    QMdiSubWindow* sub = app.window().pageWindow(dialog);
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
    app.window().show();
    EXPECT_TRUE(sub->isVisible());
    // At the top-left corner, over the whole client area beside the tree.
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(sub->size(), app.window().mdiArea()->viewport()->size());
    // The empty "Target" was explained once.
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(ShellWindow, ModelChoiceSwitchesAndStoresTarget)
{
    settings.values.insert("Target", "Sorvo VF");
    app.start({});
    ModelChoiceDialog* dialog = app.modelChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    QComboBox* combo = dialog->comboTarget();
    ASSERT_EQ(combo->count(), 7);
    EXPECT_EQ(combo->itemText(5), "Sorvo VE");
    EXPECT_EQ(combo->itemText(6), "Sorvo VF");
    // The box opens on the stored model: "Sorvo VF" is entry 6, the last of seven.
    EXPECT_EQ(combo->currentIndex(), 6);
    EXPECT_EQ(dialog->commandChange()->text(), "Cambiar");

    // Entry 3 is "Bravik J400". The click must carry it to the model flags, the stored "Target"
    // and the caption alike.
    combo->setCurrentIndex(3);
    dialog->commandChange()->click();
    EXPECT_TRUE(model.IsJ400);
    EXPECT_EQ(settings.values.value("Target"), "Bravik J400");
    EXPECT_EQ(app.window().windowTitle(), "Tesselar Bravik J400 v5.61");
    EXPECT_FALSE(app.window().pageWindow(dialog)->isHidden());   // the dialog stays open
}

TEST_F(ShellWindow, ModelChoiceIsLockedWhileALinkIsOpen)
{
    app.start({});
    app.window().show();
    ModelChoiceDialog* dialog = app.modelChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->commandChange()->isEnabled());
    EXPECT_FALSE(dialog->labelWarning()->isVisible());

    // The flag is set directly, which tells the dialog nothing; it looks at the link when it is
    // activated, hence the call that follows.
    device.ConnectionActive = true;
    dialog->onActivated();
    EXPECT_FALSE(dialog->commandChange()->isEnabled());
    EXPECT_TRUE(dialog->labelWarning()->isVisible());

    device.ConnectionActive = false;
    // This time the activation has to come from the shell's own path, hiding the page and showing
    // it again, and not from a direct call.
    app.window().hidePage(dialog);
    app.showModelChoice();   // shown again: activated
    EXPECT_TRUE(dialog->commandChange()->isEnabled());
    EXPECT_FALSE(dialog->labelWarning()->isVisible());
}

TEST_F(ShellWindow, ClosingStoresPortAndLanguage)
{
    settings.values.insert("Target", "Bravik RX6");
    // Stands in for the port selected in the hub. On closing, "COM 7" is stored as its number with
    // a leading blank, " 7".
    app.core().hooks.selectedPortItem = [] { return std::optional<QString>(QStringLiteral("COM 7")); };
    app.start({});
    // Changed after start-up read " 1", so the " 3" found later can come only from the closing.
    lang.LangSel = 3;
    app.window().show();
    app.window().close();
    EXPECT_EQ(settings.values.value("ComPort"), " 7");
    EXPECT_EQ(settings.values.value("Idioma"), " 3");
}

TEST(LanguageDialogTest, ChoosingAnEntrySelectsItsLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lang.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One line with three groups in braces, the names in Latin-1 bytes (f1 is ñ, ea is ê). The
    // second group is left empty on purpose.
    f.write("{Espa\xf1ol}{}{Portugu\xeas}\r\n");
    f.close();
    Lang lang;
    ASSERT_TRUE(lang.Init(path));

    LanguageDialog dialog(lang);
    EXPECT_EQ(dialog.windowTitle(), "Select Language");
    // The empty group gets no entry, so an entry's position is not its language number: entry 0
    // stands for group 1 and entry 1 for group 3.
    ASSERT_EQ(dialog.combo()->count(), 2);
    EXPECT_EQ(dialog.combo()->currentIndex(), 0);
    dialog.combo()->setCurrentIndex(1);
    dialog.reject();
    EXPECT_EQ(lang.LangSel, 0);   // cancel keeps the language
    dialog.accept();
    EXPECT_EQ(lang.LangSel, 3);   // Português heads group 3
    dialog.combo()->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(lang.LangSel, 1);
}

TEST(LanguageDialogTest, WithoutALanguageFileSpanishIsOffered)
{
    Lang lang;
    QTemporaryDir dir;
    // Init reports the missing file by returning false, yet the Lang stays usable and the dialog
    // still has one entry to offer.
    EXPECT_FALSE(lang.Init(dir.filePath(QStringLiteral("Lang.txt"))));
    LanguageDialog dialog(lang);
    ASSERT_EQ(dialog.combo()->count(), 1);
    EXPECT_EQ(dialog.combo()->itemText(0), QStringLiteral("Español"));
    dialog.accept();
    EXPECT_EQ(lang.LangSel, Lang::Spanish);
}

// A device or a file that switched the model: the model choice, shown
// again, names the model the caption and the tree show.
TEST_F(ShellWindow, ModelChoiceShowsTheModelSelectedNow)
{
    settings.values.insert("Target", "Bravik RX5");
    app.start({});
    app.window().show();
    ModelChoiceDialog* dialog = app.modelChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    Q_EMIT app.window().tree()->navigate(NavDispatch("General", model));
    app.core().TargetDeviceChange(QStringLiteral("Sorvo VE"));
    // NavDispatch takes the model as it is at the call, so this action has to be made after the
    // switch. Showing the choice again must then refresh its box.
    Q_EMIT app.window().tree()->navigate(NavDispatch("Sorvo", model));
    EXPECT_EQ(dialog->comboTarget()->currentText(), QStringLiteral("Sorvo VE"));
    EXPECT_EQ(app.window().windowTitle(), QStringLiteral("Tesselar Sorvo VE v5.61"));
}

TEST_F(ShellWindow, RootNodeClickBringsBackTheModelChoice)
{
    app.start({});
    ModelChoiceDialog* dialog = app.modelChoiceDialog();
    ASSERT_NE(dialog, nullptr);
    QMdiSubWindow* sub = app.window().pageWindow(dialog);
    sub->hide();
    Q_EMIT app.window().tree()->navigate(NavDispatch("Sorvo", model));
    // The main window is not shown in this test, so isVisible would be false for its children in
    // either case; isHidden tells whether the page itself was hidden.
    EXPECT_FALSE(sub->isHidden());
    // A group node shows nothing and hides the model choice.
    Q_EMIT app.window().tree()->navigate(NavDispatch("Timer", model));
    EXPECT_TRUE(sub->isHidden());
}

TEST_F(ShellWindow, StartUpPutsDefaultsIntoTheStore)
{
    // Start-up has to replace this 0 with the default speed, 9600.
    app.store().GeneralSettings.ModbusSpeed = 0;
    app.start({});
    EXPECT_EQ(app.store().GeneralSettings.ModbusSpeed, 9600);
}
