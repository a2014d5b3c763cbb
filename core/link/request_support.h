#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class Comms;

// Reply codes of pipelined requests that a batch stopped waiting for. The
// device answers in order, so these answers, if they still come, come ahead
// of the answers to the next batch. Kept per link (a child of its Comms).
class PendingReplies : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The list of the link, created empty on first use.
    static PendingReplies& of(Comms& comms);
    QStringList codes;
};

// Small pieces shared by the single device requests, the live values and the
// voice list.

// True when the line begins with the expected prefix ("#DF", "#BE1").
inline bool HasReplyPrefix(const QString& line, QStringView prefix)
{
    return line.startsWith(prefix);
}

// Reads and drops every device line that has already arrived: lines left
// over from an earlier exchange are never taken as answers to a request
// sent now. Costs nothing when nothing is waiting. Each valid line dropped
// is shown to `dropped` first, when given.
void DropWaitingLines(Comms& comms, const std::function<void(const QString&)>& dropped = {});

// Reads and drops device lines until quietMs pass without one (late answers
// of an exchange that ended short), ten seconds at most. Each valid line
// dropped is shown to `dropped` first, when given.
void DrainLateLines(Comms& comms, int quietMs, const std::function<void(const QString&)>& dropped = {});
