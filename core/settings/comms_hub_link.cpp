#include "settings/comms_hub_link.h"

#include "link/comms.h"
#include "link/read_conf.h"
#include "link/upload_driver.h"
#include "link/upload_statements.h"
#include "shell/device_state.h"

namespace {

// The problems of an upload plan as lines of one message.
QString IssueLines(const QList<UploadIssue>& issues, const TranslateFn& translate)
{
    QStringList lines;
    for (const UploadIssue& issue : issues)
        lines << issue.field + QStringLiteral(": ") + TranslateWith(translate, issue.problem);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CommsHubLink::CommsHubLink(Comms& comms, ConfigStore& store, const ModelState& model, TranslateFn translate)
    : m_comms(comms), m_store(store), m_model(model), m_translate(std::move(translate))
{
}

bool CommsHubLink::isOpen() const
{
    return m_comms.isOpen();
}

bool CommsHubLink::busy() const
{
    return m_comms.CommsBusy;
}

void CommsHubLink::clearBusy()
{
    m_comms.CommsBusy = false;
}

QStringList CommsHubLink::scanPorts()
{
    return m_comms.ScanPorts();
}

bool CommsHubLink::start(const QString& port, const QString& number)
{
    return m_comms.StartComs(port, number);
}

void CommsHubLink::close(bool modem)
{
    m_comms.CloseComs(modem);
}

void CommsHubLink::readInfo()
{
    m_comms.ReadInfo();
}

DeviceInfoLabels CommsHubLink::infoLabels() const
{
    return m_comms.infoLabels();
}

// STUB: the totalizer request is not in this build yet; nothing is sent.
bool CommsHubLink::readTotalCount()
{
    return false;
}

// STUB: the channel-name request is not in this build yet; nothing is sent.
bool CommsHubLink::readIOParameter()
{
    return false;
}

// STUB: the clock request is not in this build yet; an unread clock asks
// nothing.
bool CommsHubLink::readDeviceRTC()
{
    return false;
}

// STUB: the clock setting is not in this build yet.
bool CommsHubLink::writeDeviceRTC()
{
    return false;
}

bool CommsHubLink::readConf(const HubProgressFn& progress)
{
    // The download reads into a fresh copy of the store and replaces the
    // working store only when the whole configuration arrived.
    return ReadConf(m_comms, m_store, [&progress](int value) {
        if (progress)
            progress(DownloadProgressMax, value);
    });
}

bool CommsHubLink::writeConf(const HubProgressFn& progress)
{
    if (m_comms.CommsBusy || !m_comms.isOpen())
        return false;
    const UploadPlan plan = BuildUploadStatements(m_store, m_model, m_comms.device().DeviceFeatures);
    // A text that would break its statement is named, and nothing is sent.
    if (!plan.canStart()) {
        m_comms.prompts().message(m_model.CurrentModelName, IssueLines(plan.errors, m_translate));
        return false;
    }
    if (!plan.warnings.isEmpty())
        m_comms.prompts().message(m_model.CurrentModelName, IssueLines(plan.warnings, m_translate));
    ProgressBar bar;
    bar.onChange = [&progress](const ProgressBar& b) {
        if (progress)
            progress(b.Max, b.Value);
    };
    return WriteConf(m_comms, plan, bar);
}
