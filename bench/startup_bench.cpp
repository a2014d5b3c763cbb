// Cold start: from the first line of main() to the main window on screen,
// with the model choice shown, on the offscreen platform.
#include "bench_support.h"
#include "shell/application_shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString langFile = dir.filePath(QStringLiteral("Lang.txt"));
    QFile::copy(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt"), langFile);

    MemorySettingsStore settings;
    settings.values = {{"Idioma", " 3"}, {"ComPort", " 1"}, {"Target", "Bravik J400"}};
    SilentPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    ApplicationShell shell(settings, lang, model, device, &prompts);
    shell.core().langFile = langFile;
    shell.start({});
    shell.window().show();

    // Until the window system has the window on screen (two seconds at most).
    QWindow* handle = shell.window().windowHandle();
    while (handle && !handle->isExposed() && clock.elapsed() < 2000)
        app.processEvents(QEventLoop::AllEvents, 10);
    app.processEvents();

    const double ms = clock.nsecsElapsed() / 1e6;
    const bool exposed = handle && handle->isExposed();
    const bool ok = exposed && ms < 500.0;
    std::printf("startup to main window: %.1f ms (target 500 ms) %s\n", ms, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
