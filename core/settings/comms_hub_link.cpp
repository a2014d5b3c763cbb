#include "settings/comms_hub_link.h"

#include "automation/macro_pool.h"
#include "link/comms.h"
#include "link/device_requests.h"
#include "link/live_values.h"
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

CommsHubLink::CommsHubLink(Comms& comms, ConfigStore& store, const ModelState& model, const PcClock& pcClock,
                           TranslateFn translate)
    : m_comms(comms), m_store(store), m_model(model), m_pcClock(pcClock), m_translate(std::move(translate))
{
}

bool CommsHubLink::isOpen() const
{
    return m_comms.isOpen();
}

bool CommsHubLink::busy() const
{
    return m_comms.CommsBusy();
}

bool CommsHubLink::userExchange() const
{
    return m_comms.UserExchange();
}

void CommsHubLink::clearBusy()
{
    m_comms.clearBusy();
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

bool CommsHubLink::readTotalCount()
{
    return ReadTotalCount(m_comms);
}

bool CommsHubLink::readIOParameter()
{
    return ReadIOParameter(m_comms, m_store.RealTimeData);
}

bool CommsHubLink::readDeviceRTC()
{
    return ReadDeviceRTC(m_comms);
}

bool CommsHubLink::writeDeviceRTC()
{
    return WriteDeviceRTC(m_comms, m_pcClock);
}

bool CommsHubLink::readConf(const HubProgressFn& progress)
{
    // The download reads into a fresh copy of the store and replaces the
    // working store only when the whole configuration arrived.
    const bool ok = ReadConf(m_comms, m_store, [&progress](int value) {
        if (progress)
            progress(DownloadProgressMax, value);
    });
    // More pool lines than the device's pool holds: the rest were left out.
    if (ok) {
        const QString overflow = MacroPoolOverflowText(m_store.MacroTable, m_translate);
        if (!overflow.isEmpty())
            m_comms.prompts().message(m_model.CurrentModelName, overflow);
    }
    return ok;
}

bool CommsHubLink::writeConf(const HubProgressFn& progress)
{
    // The statements depend on the device's features: none are built by a
    // mask it did not report on this link (the hub asks for it first).
    const std::optional<int32_t> features = m_comms.device().ReportedFeatures();
    if (m_comms.CommsBusy() || !m_comms.isOpen() || !features)
        return false;
    // Another model's configuration never reaches this device.
    const QString foreign = ForeignModelUpload(m_store, m_model, m_comms.device(), m_translate);
    if (!foreign.isEmpty()) {
        m_comms.prompts().message(m_model.CurrentModelName, foreign);
        return false;
    }
    const UploadPlan plan = BuildUploadStatements(m_store, m_model, *features);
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
