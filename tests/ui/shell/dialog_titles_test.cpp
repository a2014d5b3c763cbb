/*
 * Checks that dialogs are wide enough for their titles and captions, using the real translations.
 * The fixture loads a copy of the language file, selects a model and offers a list of named
 * factories. The main test selects a language, builds each dialog from its factory, shows it and
 * measures the laid-out widgets. The other test changes the title of a dialog already on screen
 * and measures again.
 */
#include "automation/action_editor.h"
#include "channels/set_total_dialog.h"
#include "expansion/exp_set_total_dialog.h"
#include "link/comms.h"
#include "shell/calculator_dialogs.h"
#include "shell/device_state.h"
#include "shell/language_dialog.h"
#include "shell/password_dialog.h"
#include "shell/title_width.h"
#include "support/fake_serial_port.h"
#include "support/scripted_prompts.h"
#include "support/virtual_clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped language file, copied: texts it lacks are appended to the copy.
struct DialogTitles : ::testing::Test {
    QTemporaryDir dir;
    Lang lang;
    ScriptedPrompts prompts;
    ModelState model;
    DeviceState device;
    VirtualClock clock;
    FakeSerialPort port{clock};
    // Holds references to the members above, which therefore have to be declared, and so
    // constructed, before it.
    Comms comms{port, clock, prompts, device, model};
    ActionList actions{};

    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("Lang.txt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt"), path));
        // A copy takes over the permissions of its source, so one made from a read-only source
        // tree could not be appended to without this.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(lang.Init(path));
        // Has to come before dialogs(), which copies the model's name for use in the titles.
        ASSERT_TRUE(model.TargetDeviceChange(QStringLiteral("Bravik J400 MODBUS")));
    }
    TranslateFn tr()
    {
        // Looks the text up when called, through the fixture, so a language selected later also
        // applies to functions handed out earlier; they must not outlive the fixture.
        return [this](const QString& text) { return lang.Translate(text); };
    }

    // Every dialog the program opens as a window of its own, with its title
    // set as the program sets it.
    std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> dialogs()
    {
        // The factories below run after this function has returned, so they capture the name by
        // value.
        const QString modelName = model.CurrentModelName;
        return {
            {"language", [this] { return std::make_unique<LanguageDialog>(lang); }},
            {"password", [this, modelName] { return std::make_unique<PasswordDialog>(tr(), modelName); }},
            {"pulse calculator", [this] { return std::make_unique<PulseCalculatorDialog>(tr()); }},
            {"bit-mask calculator", [this] { return std::make_unique<BitMaskCalculatorDialog>(tr()); }},
            {"totalizer",
             [this, modelName] { return std::make_unique<SetTotalDialog>(comms, device, prompts, tr(), modelName); }},
            {"expansion counter",
             [this, modelName] {
                 auto d = std::make_unique<ExpSetTotalDialog>(comms, device, prompts, tr(), modelName);
                 // Done before the dialog is handed over, so that what it sets is in place when
                 // the widths are measured.
                 d->Form_Load();
                 return d;
             }},
            {"action editor",
             [this] { return std::make_unique<ActionEditorDialog>(actions, model, tr(), prompts); }},
            {"message",
             [this, modelName] {
                 // Without a parent, the returned pointer is the sole owner of the box.
                 return MakeMessageBox(QMessageBox::NoIcon, modelName, tr()(QStringLiteral("No esta conectado")),
                                       QMessageBox::Ok, nullptr);
             }},
            {"question",
             [this, modelName] {
                 return MakeMessageBox(QMessageBox::Question, modelName, QStringLiteral("?"),
                                       QMessageBox::Yes | QMessageBox::No, nullptr);
             }},
        };
    }
};

int BoldTitleWidth(const QString& title)
{
    // The title is drawn by the window system in a font the widget does not know; the
    // application's font in bold serves as the measure.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

}  // namespace

// In Spanish and in Portuguese every dialog is wide enough for its whole
// title beside the frame's icon and buttons, and no caption of it is
// narrower than its text needs.
TEST_F(DialogTitles, EveryDialogShowsItsTitleAndCaptionsWhole)
{
    for (const int16_t language : {Lang::Spanish, int16_t(3)}) {
        // Selected before the dialogs are built, because they are given their texts through the
        // translator while being made.
        lang.LangSel = language;
        for (const auto& [name, make] : dialogs()) {
            SCOPED_TRACE(std::string(name) + (language == Lang::Spanish ? " es" : " pt"));
            const std::unique_ptr<QWidget> dialog = make();
            dialog->show();
            // Lets pending show and layout events run, so that the widths read below are the final
            // ones.
            QCoreApplication::processEvents();
            const QString title = dialog->windowTitle();
            // An empty title would need next to no width and let the check below pass without
            // proving anything.
            ASSERT_FALSE(title.isEmpty());
            EXPECT_GE(dialog->width(), BoldTitleWidth(title) + TitleFrameAllowance) << title.toStdString();
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // A label that wraps may be narrower than its text, since it grows in height
                // instead, and a hidden one need not have been laid out.
                if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty())
                    EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
            }
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && !button->text().isEmpty())
                    EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
            }
            dialog->hide();
        }
    }
}

// A title set again later (translated captions) widens the dialog again.
TEST_F(DialogTitles, WidthFollowsALaterTitle)
{
    PasswordDialog dialog(tr(), model.CurrentModelName);
    dialog.show();
    QCoreApplication::processEvents();
    const QString longTitle = QStringLiteral("Introduza a palavra-passe do dispositivo Bravik J400 MODBUS");
    // The dialog has to be too narrow for the new title at first; otherwise the last check would
    // hold even if nothing widened it.
    ASSERT_LT(dialog.width(), BoldTitleWidth(longTitle) + TitleFrameAllowance);
    dialog.setWindowTitle(longTitle);
    // Gives a resize that is carried out through posted events the chance to happen before the
    // width is read.
    QCoreApplication::processEvents();
    EXPECT_GE(dialog.width(), BoldTitleWidth(longTitle) + TitleFrameAllowance);
}
