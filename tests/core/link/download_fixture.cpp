/*
 * Runs line bodies through the download parser on a copy of a garbage-filled store and compares
 * the copy with the original. RunKeyCases splits a case into bodies, ParseBodies numbers and
 * parses them, and ChangedRecords reduces the differences to record names for the check.
 */
#include "download_fixture.h"

#include "shell/text_forms.h"

#include <gtest/gtest.h>

QString ConfigLine(int number, const QString& body)
{
    return QStringLiteral("#BD") + PlainNumber(number, 3) + body;
}

Parsed ParseBodies(const QStringList& bodies, int32_t features)
{
    Parsed p;
    p.before = GarbageStore();
    p.after = std::make_unique<ConfigStore>(*p.before);
    ConfigDownloadParser parser(*p.after, features);
    parser.startAttempt();
    // Without the same 0 in both stores, each case would list the macro table as changed.
    p.before->MacroTable.MacroLineCount = 0;   // set by the start of the attempt
    for (int n = 0; n < bodies.size(); ++n)
        if (parser.ParseConfigLine(ConfigLine(n, bodies[n])))
            ++p.accepted;
    return p;
}

std::string ChangedRecords(const ConfigStore& a, const ConfigStore& b)
{
    const std::string lines = StoreDifferences(a, b);
    std::string out;
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        std::string record = lines.substr(start, end - start);
        // The name is the text before the first colon; with no colon, find gives npos and the
        // whole line is kept.
        record = record.substr(0, record.find(':'));
        if (!out.empty())
            out += ' ';
        out += record;
        start = end + 1;
    }
    return out;
}

void RunKeyCases(const std::vector<KeyCase>& cases)
{
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.lines);
        const QStringList bodies = QString::fromStdString(c.lines).split(QLatin1Char('\n'));
        const Parsed p = ParseBodies(bodies, c.features);
        EXPECT_EQ(p.accepted, bodies.size()) << "every line is accepted";
        EXPECT_EQ(ChangedRecords(*p.before, *p.after), c.changed);
        if (c.expect)
            c.expect(*p.before, *p.after);
    }
}
