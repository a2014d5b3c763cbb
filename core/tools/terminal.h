#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class Comms;

// The terminal: console commands and frames typed by hand, the device's
// trace output, command files and the trace saved as rich text.

// The trace window keeps at most this many characters: the oldest go first.
inline constexpr int TraceLimit = 32767;

// Appends received text to the trace, keeping its last TraceLimit characters.
void AppendTrace(QString& trace, QStringView received);

// Requests of the console: a command ("#01" + text) and the device's trace
// output on ("#041") or off ("#040").
QString ConsoleCommand(const QString& text);
QString TraceSwitch(bool on);

// A frame typed by hand goes out as it is written: it starts with the
// frame's "#" and needs at least one character after it. Anything else
// could not be framed and would go nowhere, so it is refused with a reason.
enum class TypedFrameFault { None, NoFrameStart, NoBody };
TypedFrameFault CheckTypedFrame(const QString& typed);

// The commands of a command file, in order. Lines end with CR LF, LF or CR;
// the last line needs no line end. A command runs from the first "#" of its
// line to the line end; lines without "#", or with nothing after it, carry
// no command (comments).
QStringList CommandFileCommands(const QByteArray& file);

// Reads what the device has sent so far, at most maxBytes, without waiting.
// Empty on a closed port.
QString TakeReceived(Comms& comms, qint64 maxBytes);

// Lines sent before their acknowledgements are read, and attempts per window.
inline constexpr int CommandWindow = 25;
inline constexpr int CommandAttempts = 3;

struct CommandFileTimings {
    int ackMs = 10000;     // each "#PARSE_OK"
    int drainMs = 5000;    // quiet time that ends the drain after a rejection
};

enum class CommandFileResult { Sent, Failed, Busy, NotConnected, NoCommands };

// Sends the commands in windows of CommandWindow lines; every line must be
// acknowledged by "#PARSE_OK". A window with a missing or other answer is
// drained and sent again from its first line, CommandAttempts times at most;
// Sent only when every line of the file was acknowledged; NoCommands, with
// nothing sent, for a file without a single command. Takes the link's
// busy flag (Busy, nothing sent, while another operation holds it).
// progress(done, total) counts acknowledged lines.
CommandFileResult SendCommandFile(Comms& comms, const QStringList& commands,
                                  const std::function<void(int done, int total)>& progress = {},
                                  const CommandFileTimings& timings = {});

// The trace as a rich-text document: plain text in a fixed-pitch font, one
// paragraph per line.
QByteArray TraceRtf(const QString& text);
