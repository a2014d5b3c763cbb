#include "link/download_parser.h"

#include "link/download_line.h"
#include "link/numbers.h"
#include "link/upload_statements.h"
#include "shell/store_fit.h"

namespace {

const QString ConfigReplyCode = QStringLiteral("#BD");

// Every key of the download, built once. Keys compare exactly (case and
// length): "MODBUS" never takes "MODBUS.PRM", "F" never "FLAG.ALM".
const KeyTable& Keys()
{
    static const KeyTable table = [] {
        KeyTable t;
        AddGeneralKeys(t);
        AddTimerKeys(t);
        AddInputKeys(t);
        AddModbusKeys(t);
        AddExpansionKeys(t);
        AddComputedKeys(t);
        AddPoolKeys(t);
        return t;
    }();
    return table;
}

} // namespace

bool CheckSiempre(int32_t startSod, int32_t stopSod, uint8_t week)
{
    return (week & 127) == 127 && startSod == 0 && stopSod >= 86399;
}

ConfigDownloadParser::ConfigDownloadParser(ConfigStore& store, int32_t deviceFeatures, DownloadProgressFn progress)
    : m_store(store), m_features(deviceFeatures), m_progress(std::move(progress))
{
}

void ConfigDownloadParser::startAttempt()
{
    m_expectedLine = 0;
    m_store.MacroTable.MacroLineCount = 0;
}

bool ConfigDownloadParser::ParseConfigLine(const QString& rxBuf)
{
    if (!rxBuf.startsWith(ConfigReplyCode))
        return false;
    const std::optional<int16_t> number = FitNumber<int16_t>(LeadingNumber(QStringView(rxBuf).mid(3, 3)));
    if (!number)
        return false;
    m_lineCount = *number;
    if (m_lineCount != m_expectedLine)
        return false;
    // A text with a control character (an LF inside a name, say) could be
    // neither sent back nor saved: the line is refused like a garbled one.
    if (HasControlCharacter(rxBuf))
        return false;
    ++m_expectedLine;
    if (m_progress && m_lineCount < DownloadProgressMax)
        m_progress(m_lineCount);

    DownloadLine line(m_store, m_features, rxBuf);
    const QString field1 = line.text(1);
    const QString key = field1.size() > 6 ? field1.mid(6) : QString();
    // A key that matches none is passed over; the line is accepted all the same.
    const auto handler = Keys().constFind(key);
    if (handler != Keys().cend())
        (*handler)(line);
    return true;
}
