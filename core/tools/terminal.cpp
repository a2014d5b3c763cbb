/*
 * Serves a hand-operated terminal: text from the device is collected for display, and command
 * files are sent with an acknowledgement per line. TakeReceived pulls bytes straight from the
 * port, AppendTrace folds text into a bounded string, and TraceRtf turns such a string into a
 * document. On the sending side CommandFileCommands cuts a file into the list that SendCommandFile
 * sends through Comms. Nothing is kept here between calls; the trace and the link belong to the
 * caller.
 */
#include "tools/terminal.h"

#include "link/comms.h"
#include "link/serial_port.h"
#include "shell/device_state.h"

namespace {

// Compared with the whole text of a reply, so an answer with anything added counts as a rejection.
const QString kParseOk = QStringLiteral("#PARSE_OK");

} // namespace

void AppendTrace(QString& trace, QStringView received)
{
    if (received.size() >= TraceLimit) {
        trace = received.right(TraceLimit).toString();
        return;
    }
    // With 32760 characters held and 10 arriving, over is 3 and the three oldest go. The early
    // return above keeps received shorter than TraceLimit, so over stays below the length of the
    // trace.
    const qsizetype over = trace.size() + received.size() - TraceLimit;
    if (over > 0)
        trace.remove(0, over);
    trace += received;
}

QString ConsoleCommand(const QString& text)
{
    return QStringLiteral("#01") + text;
}

QString TraceSwitch(bool on)
{
    return on ? QStringLiteral("#041") : QStringLiteral("#040");
}

TypedFrameFault CheckTypedFrame(const QString& typed)
{
    if (!typed.startsWith(u'#'))
        return TypedFrameFault::NoFrameStart;
    if (typed.size() < 2)
        return TypedFrameFault::NoBody;
    return TypedFrameFault::None;
}

QStringList CommandFileCommands(const QByteArray& file)
{
    QStringList commands;
    qsizetype pos = 0;
    while (pos < file.size()) {
        qsizetype end = pos;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n')
            ++end;
        const QByteArray line = file.mid(pos, end - pos);
        // A CR and the LF after it are stepped over together. Two line ends in a row give an empty
        // line, which has no "#" and is dropped below.
        pos = end;
        if (pos < file.size() && file[pos] == '\r')
            ++pos;
        if (pos < file.size() && file[pos] == '\n')
            ++pos;
        const qsizetype hash = line.indexOf('#');
        // "abc #01x" yields "#01x"; a "#" that is the last byte of its line yields nothing.
        if (hash >= 0 && hash + 1 < line.size())
            commands << QString::fromLatin1(line.mid(hash));
    }
    return commands;
}

QString TakeReceived(Comms& comms, qint64 maxBytes)
{
    SerialPort& port = comms.port();
    if (!port.isOpen())
        return {};
    const qint64 waiting = std::min(port.bytesAvailable(), maxBytes);
    if (waiting <= 0)
        return {};
    return QString::fromLatin1(port.read(waiting));
}

CommandFileResult SendCommandFile(Comms& comms, const QStringList& commands,
                                  const std::function<void(int, int)>& progress, const CommandFileTimings& timings)
{
    // The order of these checks decides the answer: an empty list on a busy link reports Busy, not
    // NoCommands.
    if (!comms.port().isOpen() || !comms.device().ConnectionActive)
        return CommandFileResult::NotConnected;
    CommsBusyScope busy(comms);
    if (!busy)
        return CommandFileResult::Busy;
    if (commands.isEmpty())
        return CommandFileResult::NoCommands;

    const int total = int(commands.size());
    if (progress)
        progress(0, total);
    int start = 0;
    while (start < total) {
        // 60 commands go out as windows of 25, 25 and 10.
        const int end = std::min(total, start + CommandWindow);
        bool accepted = false;
        for (int attempt = 0; attempt < CommandAttempts && !accepted; ++attempt) {
            // Looked at again before every attempt, because the port can close during the waits of
            // the one before.
            if (!comms.port().isOpen())
                return CommandFileResult::Failed;
            for (int i = start; i < end; ++i)
                comms.TxSer(commands[i], 0);
            int acknowledged = 0;
            while (acknowledged < end - start) {
                if (comms.RxSer(timings.ackMs).text() != kParseOk)
                    break;
                ++acknowledged;
            }
            accepted = acknowledged == end - start;
            // This also runs after the last attempt, so late replies are read off before Failed is
            // returned.
            if (!accepted) {
                // Let whatever the device still says about this window go
                // by before it is sent again.
                while (comms.RxSer(timings.drainMs)) {
                }
            }
        }
        if (!accepted)
            return CommandFileResult::Failed;
        // Progress moves by whole windows: for 60 commands it reports 0, 25, 50 and 60.
        start = end;
        if (progress)
            progress(start, total);
    }
    return CommandFileResult::Sent;
}

QByteArray TraceRtf(const QString& text)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs18 ";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\r') {
            // CR LF is one line end; a lone CR as well.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += "\\par\n";
        } else if (u == u'\n') {
            out += "\\par\n";
        } else if (u == u'\\' || u == u'{' || u == u'}') {
            // These three characters are RTF syntax and need a backslash to appear as text.
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            // The blank ends the control word and is not shown.
            out += "\\tab ";
        } else if (u < 0x20) {
            // Other control characters are not text.
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x100) {
            out += "\\'" + QByteArray::number(int(u), 16).rightJustified(2, '0');
        } else {
            // RTF takes a signed 16-bit number here, so U+FFFD is written as -3. The "?" is what a
            // reader without Unicode shows instead.
            out += "\\u" + QByteArray::number(int(static_cast<int16_t>(u))) + '?';
        }
    }
    out += "}";
    return out;
}
