// Writes a configuration document of 10,000 keys to disk and reads every key
// back, the way a save and a restore of a large configuration do.

#include "bench_support.h"
#include "shell/ini.h"
#include "shell/text_forms.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int KeyCount = 10000;
constexpr int KeysPerSection = 50;
constexpr double TargetMs = 20.0;
constexpr int Rounds = 5;   // the median of a few rounds, so one hiccup does not count

QString sectionName(int i) { return QStringLiteral("CAUDAL") + BlankNumber(i / KeysPerSection); }
QString keyName(int i) { return QStringLiteral("MAXIMO(") + BlankNumber(i % KeysPerSection) + QLatin1Char(')'); }
QString valueText(int i) { return BlankNumber(static_cast<float>(i) / 7.0f); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    const QString path = dir.filePath(QStringLiteral("bench.bvk"));

    // Names and values are prepared outside the timed part: the figure is
    // the document and the file, not the number formatting.
    QList<QString> sections, keys, values;
    for (int i = 0; i < KeyCount; ++i) {
        sections.append(sectionName(i));
        keys.append(keyName(i));
        values.append(valueText(i));
    }

    QList<double> writeMs, readMs;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer t;
        t.start();
        IniClass ini;
        ini.NewINI();
        for (int i = 0; i < KeyCount; ++i)
            WriteIniKey(values[i], sections[i], keys[i], ini);
        QString error;
        if (!ini.SaveINI(path, &error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 2;
        }
        writeMs.append(t.nsecsElapsed() / 1e6);

        t.start();
        const std::optional<IniFile> file = IniFile::load(path, &error);
        if (!file) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
            return 2;
        }
        int wrong = 0;
        for (int i = 0; i < KeyCount; ++i)
            wrong += ReadIniKey(sections[i], keys[i], *file) != values[i];
        readMs.append(t.nsecsElapsed() / 1e6);
        if (wrong) {
            std::fprintf(stderr, "%d keys read back wrong\n", wrong);
            return 2;
        }
    }

    const bool writeOk = ReportMs("ini write 10000 keys", Median(writeMs), TargetMs);
    const bool readOk = ReportMs("ini read 10000 keys", Median(readMs), TargetMs);
    return writeOk && readOk ? 0 : 1;
}
