#include "settings/hub_controller.h"

#include "link/device_features.h"

#include <QFileInfo>
#include <cstdlib>

namespace {

const QString kDetecting = QStringLiteral("Detectando ");
const QString kNotStarted = QStringLiteral("Comunicacion no iniciada");
const QString kStarted = QStringLiteral("Comunicacion iniciada");
const QString kStartCaption = QStringLiteral("Iniciar comunicacion");
const QString kCloseCaption = QStringLiteral("Cerrar comunicacion");
const QString kWriting = QStringLiteral("Escribiendo configuracion...");
const QString kWritten = QStringLiteral("Configuracion escrita con exito");
const QString kReading = QStringLiteral("Descargando configuracion...");
const QString kRead = QStringLiteral("Configuracion descargada con exito");
const QString kError = QStringLiteral("Error!");
const QString kNotice = QStringLiteral("Aviso");
const QString kOtherModel = QStringLiteral(
    "El dispositivo conectado es un modelo distinto del seleccionado, se cambiara la seleccion a ");
const QString kClockQuestion = QStringLiteral(
    "Parece que la hora del dispositivo no esta sincronizada, desea sincronizarlo con la hora del PC?");
const QString kFirmwareOf = QStringLiteral("La version de firmware del");
const QString kInfoUnread = QStringLiteral(
    "No se ha podido leer la informacion del dispositivo, no se ha realizado la transferencia");

template <typename F, typename... Args>
void call(const F& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

// Holds a flag for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Counts an operation that shows the hourglass.
class BusyScope {
public:
    explicit BusyScope(int& count) : m_count(count) { ++m_count; }
    ~BusyScope() { --m_count; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_count;
};

} // namespace

const QList<FeatureAlert>& FeatureAlerts()
{
    static const QList<FeatureAlert> alerts{
        {DeviceFeature::ExtendedPhoneMasks,
         "no soporta el modo extendido en las mascaras en numeros autorizados, solo puede seleccionar DI0 a DI7 y A0 a A3.",
         false},
        {DeviceFeature::FlagAlarmPersistence,
         "no soporta la configuracion de persistencia y rearme en las alarmas en flags.", false},
        {DeviceFeature::TotalizerWeight,
         "no soporta la configuracion del peso por pulso en los contadores totalizadores de las entradas digitales.",
         false},
        {DeviceFeature::VoiceList, "no soporta la funcion de ejecucion de macro por llamada perdida.", false},
        {DeviceFeature::CombinedSmsGprsAlarms, "no soporta la notificacion de alarmas por SMS y GPRS combinadas.",
         false},
        {DeviceFeature::ModbusSlave, "no soporta el modo esclavo en MODBUS.", true},
        {DeviceFeature::ModbusLittleEndian, "no soporta el modo little endian en MODBUS.", true},
        {DeviceFeature::ModbusParityStopBits,
         "no soporta la configuracion de los parametros de paridad y bits stop en MODBUS.", true},
    };
    return alerts;
}

QStringList FileDialogFilters(const QString& pipeFilter)
{
    QStringList filters;
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

HubController::HubController(HubLink& link, PcClock& pcClock, UserPrompts& prompts, DeviceState& device,
                             const ModelState& model, TranslateFn translate)
    : m_link(link), m_pcClock(pcClock), m_prompts(prompts), m_device(device), m_model(model),
      m_translate(std::move(translate))
{
    m_iniComCaption = tr(m_device.ConnectionActive ? kCloseCaption : kStartCaption);
    m_transferButtons = m_device.ConnectionActive;
}

void HubController::LoadText()
{
    m_iniComCaption = tr(m_device.ConnectionActive ? kCloseCaption : kStartCaption);
}

void HubController::notify()
{
    call(hooks.changed);
}

// ---- buttons ------------------------------------------------------------------

void HubController::IniCom_Click()
{
    StartPending = true;
    notify();
}

HubLock HubController::lock() const
{
    if (ReadPending || WritePending || m_transferRunning)
        return HubLock::Window;
    // StartPending holds until the tick has served it whole: the modem,
    // the hello, the connect sequence with its questions.
    if (StartPending)
        return HubLock::Link;
    if (m_link.userExchange())
        return HubLock::Files;
    return HubLock::None;
}

void HubController::Leer_Click()
{
    // A transfer belongs to the link it was asked on: with no link there is
    // nothing to ask, and nothing waits for the next one. One asked for
    // already locks the buttons until it ends; a link opening or closing,
    // or another exchange of the user's on it, rests them too.
    if (!m_device.ConnectionActive || lock() != HubLock::None)
        return;
    ReadPending = true;
    notify();
}

void HubController::Escribir_Click()
{
    if (!m_device.ConnectionActive || lock() != HubLock::None)
        return;
    call(hooks.storeGeneralPage);
    if (RefuseInvalidFields()) {
        // Refused before anything was sent: no earlier success stays on
        // the status line.
        m_status = tr(kError);
        notify();
        return;
    }
    WritePending = true;
    notify();
}

std::optional<QStringList> HubController::SearchPorts()
{
    if (!canSearchPorts())
        return std::nullopt;
    BusyScope busy(m_busyOps);
    return m_link.scanPorts();
}

void HubController::setFormActive(bool active)
{
    FormActive = active;
}

// ---- the tick -----------------------------------------------------------------

void HubController::Tick()
{
    // The device operations below let events run while they wait; a tick
    // that falls due meanwhile must not start a second sequence on the link.
    if (m_inTick)
        return;
    FlagScope inTick(m_inTick);

    // A busy flag left behind by an earlier link never blocks a new one.
    if (StartPending && !m_device.ConnectionActive)
        m_link.clearBusy();

    if (!m_link.busy() && StartPending)
        serveStart();

    if (m_device.ConnectionActive && FormActive) {
        if (WritePending)
            runTransfer(true);
        if (ReadPending && m_device.ConnectionActive)
            runTransfer(false);
        if (m_device.ConnectionActive)
            refreshDeviceInfo();
    }
}

void HubController::refreshDeviceInfo()
{
    m_link.readInfo();
    m_labels = m_link.infoLabels();
    // The connect's own read may not have brought the features: the
    // firmware alerts wait for the first read on this link that does.
    if (m_featureAlertsOwed && m_device.ConnectionActive)
        CheckFirmwareFeatures();
    notify();
}

void HubController::serveStart()
{
    {
        BusyScope busy(m_busyOps);
        if (m_device.ConnectionActive) {
            m_link.close(target.modem);
            m_device.ConnectionActive = false;
        } else {
            m_status = tr(kDetecting) + m_model.CurrentModelName + QStringLiteral("...");
            notify();
            m_device.ConnectionActive = m_link.start(target.port, target.modem ? target.number : QString());
            m_labels = m_link.infoLabels();
        }

        if (!m_device.ConnectionActive)
            showClosed();
        else
            connectSequence();
    }
    StartPending = false;
    notify();
}

void HubController::connectSequence()
{
    // Each request ignores its result; a link lost on the way ends the
    // sequence (LinkLost has shown the closed state).
    m_link.readInfo();
    m_labels = m_link.infoLabels();
    notify();
    if (!m_device.ConnectionActive)
        return;
    CheckConnectedModel();
    if (!m_device.ConnectionActive)
        return;
    m_link.readTotalCount();
    if (!m_device.ConnectionActive)
        return;
    m_link.readIOParameter();
    if (!m_device.ConnectionActive)
        return;
    const bool clockRead = m_link.readDeviceRTC();
    if (!m_device.ConnectionActive)
        return;
    CheckClock(clockRead);
    if (!m_device.ConnectionActive)
        return;

    m_status = tr(kStarted);
    m_iniComCaption = tr(kCloseCaption);
    m_transferButtons = true;
    notify();
    m_featureAlertsOwed = true;
    CheckFirmwareFeatures();
}

void HubController::showClosed()
{
    m_status = tr(kNotStarted);
    m_iniComCaption = tr(kStartCaption);
    m_transferButtons = false;
    // A transfer asked for on this link does not wait for the next one: it
    // would run by itself, unasked, on whatever device is connected next.
    ReadPending = false;
    WritePending = false;
    m_featureAlertsOwed = false;
    call(hooks.clearAlerts);
    notify();
}

void HubController::LinkLost()
{
    m_device.ConnectionActive = false;
    showClosed();
}

void HubController::refreshInfo()
{
    m_labels = m_link.infoLabels();
    notify();
}

// ---- checks made when a link opens ------------------------------------------

void HubController::CheckConnectedModel()
{
    const QString name = ModelNameForProductNumber(m_device.ProductId);
    if (name.isEmpty())
        return;
    const std::optional<int> selected = m_model.index();
    if (selected && ModelTable()[*selected].productNumber == m_device.ProductId)
        return;
    m_prompts.message(tr(kNotice), tr(kOtherModel) + name);
    call(hooks.switchModel, name);
}

void HubController::CheckClock(bool clockRead)
{
    // A clock that could not be read says nothing about the device's time:
    // no question is asked on it.
    if (!clockRead || !m_device.DeviceClock.isValid())
        return;
    const qint64 apart = std::llabs(m_device.DeviceClock.secsTo(m_pcClock.now()));
    if (apart <= ClockToleranceSeconds)
        return;
    if (m_prompts.askYesNo(m_model.CurrentModelName, tr(kClockQuestion)))
        m_link.writeDeviceRTC();
}

void HubController::CheckFirmwareFeatures()
{
    // A device that has not reported its features lacks none that it said.
    if (!m_device.ReportedFeatures())
        return;
    m_featureAlertsOwed = false;
    for (const FeatureAlert& alert : FeatureAlerts()) {
        if (alert.pva410Only && !m_model.IsPVA410)
            continue;
        if (m_device.ReportsFeature(alert.bit))
            continue;
        call(hooks.addAlert, QStringLiteral("FIRM:") + tr(kFirmwareOf) + QLatin1Char(' ') + m_model.CurrentModelName
                                 + QLatin1Char(' ') + tr(QString::fromUtf8(alert.tail)));
    }
}

// ---- transfers ------------------------------------------------------------------

void HubController::setProgress(int max, int value)
{
    m_progressMax = max;
    m_progressValue = value;
    notify();
}

void HubController::runTransfer(bool upload)
{
    {
        BusyScope busy(m_busyOps);
        transfer(upload);
    }
    notify();
}

void HubController::transfer(bool upload)
{
    m_transferRunning = true;
    m_status = tr(upload ? kWriting : kReading);
    notify();

    // The transfer goes by the device's features: unknown still (the
    // connect's read failed or came cut short), they are asked for again
    // before anything else; unknown after that, nothing is sent.
    if (m_device.ConnectionActive && !m_device.ReportedFeatures())
        refreshDeviceInfo();
    bool ok = false;
    if (m_device.ConnectionActive && !m_device.ReportedFeatures()) {
        m_prompts.message(m_model.CurrentModelName, tr(kInfoUnread));
    } else if (m_device.ConnectionActive) {
        const HubProgressFn progress = [this](int max, int value) { setProgress(max, value); };
        ok = upload ? m_link.writeConf(progress) : m_link.readConf(progress);
    }

    if (upload)
        WritePending = false;
    else
        ReadPending = false;
    m_transferRunning = false;
    if (m_device.ConnectionActive)
        m_status = tr(ok ? (upload ? kWritten : kRead) : kError);
    // The download replaced the store as a whole: every page shows it. A
    // failed one left the store and the pages as they were.
    if (!upload && ok) {
        call(hooks.reloadPages);
        call(hooks.documentChanged, QString());
    }
}

// ---- files ----------------------------------------------------------------------

void HubController::OpenConfigFile(const QString& path)
{
    openFile(path, true, true);
}

void HubController::RestoreConfigFile(const QString& path, bool deviceWarn)
{
    openFile(path, deviceWarn, false);
}

void HubController::openFile(const QString& path, bool deviceWarn, bool fromHub)
{
    if (!files || path.isEmpty() || lock() != HubLock::None)
        return;
    {
        BusyScope busy(m_busyOps);
        notify();
        m_device.ConfigFileName = path;
        const HubFileOpenResult result = files->open(path, deviceWarn, m_device.ConnectionActive);
        if (!result.switchedTo.isEmpty())
            call(hooks.switchModel, result.switchedTo);
        if (result.read) {
            call(hooks.reloadPages);
            call(hooks.documentChanged, path);
            if (fromHub)
                call(hooks.fileOpened);
        }
    }
    notify();
}

bool HubController::SaveConfigFile(const QString& typedPath)
{
    if (!files || typedPath.isEmpty() || lock() != HubLock::None)
        return false;
    if (hooks.storePages)
        call(hooks.storePages);
    else
        call(hooks.storeGeneralPage);
    if (RefuseSave())
        return false;
    const QString path = WithConfigFileSuffix(typedPath);
    m_device.ConfigFileName = path;
    bool ok = false;
    {
        BusyScope busy(m_busyOps);
        notify();
        ok = files->save(path, m_device);
    }
    if (ok)
        call(hooks.documentChanged, path);
    notify();
    return ok;
}

bool HubController::RefuseInvalidFields()
{
    const QStringList names = hooks.invalidFields ? hooks.invalidFields() : QStringList();
    if (names.isEmpty())
        return false;
    m_prompts.message(m_model.CurrentModelName,
                      tr(QStringLiteral("Corrija los campos marcados en rojo antes de continuar:"))
                          + QLatin1Char('\n') + names.join(QLatin1Char('\n')));
    return true;
}

bool HubController::RefuseSave()
{
    if (RefuseInvalidFields())
        return true;
    const QString foreign = files ? files->saveRefusal() : QString();
    if (foreign.isEmpty())
        return false;
    m_prompts.message(m_model.CurrentModelName, foreign);
    return true;
}

QString WithConfigFileSuffix(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (path.endsWith(QLatin1Char('.')) ? QStringLiteral("bvk") : QStringLiteral(".bvk"));
}
