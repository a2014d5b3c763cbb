// The page gallery: builds the program's main window offscreen for each of
// the seven models, shows every window the navigation tree reaches (and the
// windows reached only through their dispatch keys) and writes one PNG per
// window into the folder named on the command line:
//
//   page-gallery OUTDIR [--language N] [--every-node] [--lang-out FILE]
//
// Every window is drawn twice: with the main window at its first (and
// smallest) size, and at LargeSize to show how the pages grow with it.
// Files are named "<model>_<key>.png" ("SorvoVE_Caudal_0.png") at the first
// size and "<model>_<key>_1600x1000.png" at the larger one. By default a
// window that serves several nodes (channel pages) is drawn once per model,
// from its first node; --every-node draws every node. --language selects a
// column of the shipped language file (1 Spanish, 3 Portuguese). --lang-out
// keeps the language file as the run left it: the texts it appended are the
// ones the shipped file lacks (scripts/lang-missing lists them).
//
// Windows whose look depends on what the store holds (the expansion page
// shows one view per channel mode) are drawn again for each entry of
// StoreVariants, under that entry's key, with the store prepared for it.
// The dialogs follow as "Dialog_<name>.png", each under a drawn title bar
// that cuts the title where a window frame would.

#include "automation/action_editor.h"
#include "channels/set_total_dialog.h"
#include "expansion/exp_set_total_dialog.h"
#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/general_page.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/calculator_dialogs.h"
#include "shell/config_page.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/password_dialog.h"
#include "shell/program_pages.h"
#include "shell/title_width.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The larger of the two window sizes drawn.
constexpr QSize LargeSize{1600, 1000};

// Keys the tree never shows but the dispatch reaches.
const char* const HiddenKeys[] = {"TEST", "PCAT", "E_Aux_0"};

// A window drawn once more with the store prepared by `prepare`, on the
// models whose tree has the node `key`. The store is put back afterwards.
struct StoreVariant {
    const char* key;
    void (*prepare)(ConfigStore& store);
};

const StoreVariant StoreVariants[] = {
    // One expansion channel per mode, each shown by the view of its mode.
    {"Modulo_1", [](ConfigStore& s) { s.ExpChannels[1].Mode = 1; }},
    {"Modulo_2", [](ConfigStore& s) { s.ExpChannels[2].Mode = 2; }},
    {"Modulo_3", [](ConfigStore& s) { s.ExpChannels[3].Mode = 3; }},
    {"Modulo_4", [](ConfigStore& s) { s.ExpChannels[4].Mode = 4; }},
    {"Modulo_5", [](ConfigStore& s) { s.ExpChannels[5].Mode = 5; }},
};

QString FileStem(const QString& model, const QString& key, const QString& sizeSuffix)
{
    QString stem = model;
    stem.remove(QLatin1Char(' '));
    stem += QLatin1Char('_') + key;
    for (QChar& c : stem)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return stem + sizeSuffix;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A dialog as a window manager would frame it: a title bar above its
// contents, the title cut with "..." where the room beside the frame's
// icon and buttons runs out.
QImage Framed(QWidget& dialog)
{
    const QPixmap contents = dialog.grab();
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + 10;
    QImage image(contents.width(), contents.height() + barHeight, QImage::Format_RGB32);
    image.fill(QColor(0x3c, 0x6e, 0xb4));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int room = std::max(0, contents.width() - TitleFrameAllowance);
    painter.drawText(QRect(28, 0, room, barHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(dialog.windowTitle(), Qt::ElideMiddle, room));
    painter.drawPixmap(0, barHeight, contents);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString outDir;
    QString language = QStringLiteral("1");
    bool everyNode = false;
    QString langOut;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--every-node"))
            everyNode = true;
        else if (args[i] == QLatin1String("--language") && i + 1 < args.size())
            language = args[++i];
        else if (args[i] == QLatin1String("--lang-out") && i + 1 < args.size())
            langOut = args[++i];
        else
            outDir = args[i];
    }
    if (outDir.isEmpty()) {
        std::fprintf(stderr, "usage: page-gallery OUTDIR [--language N] [--every-node] [--lang-out FILE]\n");
        return 2;
    }
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
        return 1;
    }

    // The shipped language file, copied so that texts it lacks can be
    // appended without touching the source tree.
    QTemporaryDir work;
    const QString langFile = work.filePath(QStringLiteral("Lang.txt"));
    QFile::copy(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt"), langFile);
    QFile(langFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    MemorySettingsStore settings;
    settings.values = {{"Idioma", language}, {"ComPort", "ttyS0"}, {"Target", "Sorvo VE"}};
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    QtSerialPort port;
    QtLinkClock clock;
    ApplicationShell shell(settings, lang, model, device, &prompts);
    shell.core().langFile = langFile;
    shell.core().hooks.askLanguage = [] {};

    Comms comms(port, clock, prompts, device, model);
    comms.setTranslator(shell.translator());
    SystemPcClock pcClock;
    CommsHubLink link(comms, shell.store(), model, pcClock, shell.translator());
    ConfigFileHubFiles files(shell.store(), model, prompts, shell.translator());
    ProgramServices services{comms, link, pcClock, files};
    InstallProgramPages(shell, services);

    shell.start({});
    for (QTimer* timer : shell.window().findChildren<QTimer*>())
        timer->stop();
    shell.window().show();
    Settle();

    int written = 0;
    int failed = 0;
    // Writes one picture (a QPixmap or a QImage) and counts it.
    auto save = [&](const auto& picture, const QString& path) {
        if (picture.save(path)) {
            ++written;
        } else {
            ++failed;
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    };
    for (const QSize size : {MainWindow::ClientSize, LargeSize}) {
        const QString sizeSuffix = size == MainWindow::ClientSize
                                       ? QString()
                                       : QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        shell.window().resize(size);
        Settle();
        for (const QString& name : ModelNames()) {
            shell.core().TargetDeviceChange(name);
            Settle();
            QStringList keys;
            for (const NavNode& node : BuildNavNodes(model))
                keys << node.key;
            for (const char* key : HiddenKeys)
                keys << QString::fromLatin1(key);

            auto draw = [&](const QString& key, const NavAction& action) {
                shell.pages().apply(action);
                Settle();
                save(shell.window().grab(),
                     QDir(outDir).filePath(FileStem(name, key, sizeSuffix) + QStringLiteral(".png")));
            };
            QSet<int> drawn;
            QSet<QString> drawnKeys;
            for (const QString& key : keys) {
                const NavAction action = NavDispatch(key, model);
                if (!action.show || !shell.pages().hasPage(*action.show))
                    continue;
                if (!everyNode && drawn.contains(int(*action.show)))
                    continue;
                drawn.insert(int(*action.show));
                drawnKeys.insert(key);
                draw(key, action);
            }
            for (const StoreVariant& variant : StoreVariants) {
                const QString key = QString::fromLatin1(variant.key);
                const NavAction action = NavDispatch(key, model);
                if (!keys.contains(key) || drawnKeys.contains(key) || !action.show
                    || !shell.pages().hasPage(*action.show))
                    continue;
                // Leave the page shown first, so that its edits are stored before
                // the store is prepared and put back.
                shell.showModelChoice();
                Settle();
                auto kept = std::make_unique<ConfigStore>(shell.store());
                variant.prepare(shell.store());
                shell.loadPages();
                draw(key, action);
                shell.showModelChoice();
                Settle();
                shell.store() = *kept;
                shell.loadPages();
            }
            // Windows no key leads to, reached through their page.
            for (const NavPage page : {NavPage::T_Real_Zentaro}) {
                if (!shell.pages().hasPage(page))
                    continue;
                NavAction action;
                action.show = page;
                draw(NavPageName(page), action);
            }
        }
    }
    // The dialogs, framed, on the model with the longest name.
    shell.core().TargetDeviceChange(QStringLiteral("Bravik J400 MODBUS"));
    {
        const TranslateFn tr = shell.translator();
        const QString modelName = model.CurrentModelName;
        ActionList actions{};
        std::vector<std::pair<QString, std::unique_ptr<QWidget>>> dialogs;
        dialogs.emplace_back("Language", std::make_unique<LanguageDialog>(lang));
        dialogs.emplace_back("Password", std::make_unique<PasswordDialog>(tr, modelName));
        dialogs.emplace_back("PulseCalculator", std::make_unique<PulseCalculatorDialog>(tr));
        dialogs.emplace_back("BitMaskCalculator", std::make_unique<BitMaskCalculatorDialog>(tr));
        dialogs.emplace_back("SetTotal", std::make_unique<SetTotalDialog>(comms, device, prompts, tr, modelName));
        auto counter = std::make_unique<ExpSetTotalDialog>(comms, device, prompts, tr, modelName);
        counter->Form_Load();
        dialogs.emplace_back("ExpSetTotal", std::move(counter));
        dialogs.emplace_back("ActionEditor", std::make_unique<ActionEditorDialog>(actions, model, tr, prompts));
        dialogs.emplace_back("Message", MakeMessageBox(QMessageBox::NoIcon, modelName, tr(QStringLiteral("No esta conectado")),
                                                       QMessageBox::Ok, nullptr));
        dialogs.emplace_back("Question", MakeMessageBox(QMessageBox::Question, modelName,
                                                        tr(QStringLiteral("Faltan estas secciones en el archivo de configuracion:")),
                                                        QMessageBox::Yes | QMessageBox::No, nullptr));
        for (auto& [key, dialog] : dialogs) {
            dialog->show();
            Settle();
            save(Framed(*dialog), QDir(outDir).filePath(QStringLiteral("Dialog_") + key + QStringLiteral(".png")));
            dialog->hide();
        }
    }
    for (const auto& shown : prompts.messages)
        std::fprintf(stderr, "message: %s: %s\n", qPrintable(shown.title), qPrintable(shown.text));
    std::printf("%d pictures written to %s\n", written, qPrintable(outDir));
    if (!langOut.isEmpty()) {
        QFile::remove(langOut);
        if (!QFile::copy(langFile, langOut)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(langOut));
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
