/*
 * Decides which rows a live view shows for a model, formats the values, and polls the device for
 * the active view. User switches are only stored when requested; the next poll that is allowed
 * sends them along with its readings. The output states from the last reading, shared with the
 * view through the live record, decide which way a switch goes.
 */
#include "tools/live_view.h"

#include "link/comms.h"
#include "link/device_requests.h"
#include "link/live_values.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store_settings.h"
#include "shell/text_forms.h"

#include <QLocale>

LiveViewLayout LiveLayoutFor(const ModelState& model)
{
    LiveViewLayout layout;
    for (int i = 0; i < model.DigitalCount; ++i)
        layout.inputLabels << QStringLiteral("I") + QString::number(i);
    // Replaces the numbered labels whatever the model's digital count is.
    if (model.IsVF)
        layout.inputLabels = {QStringLiteral("IN0"), QStringLiteral("IN1"), QStringLiteral("IN2"),
                              QStringLiteral("IN3"), QStringLiteral("DR0"), QStringLiteral("DR1")};
    if (model.IsRX6 && layout.inputLabels.size() > 8)
        layout.inputLabels[8] = QStringLiteral("UPS");
    layout.flowRows = model.FlowCount;
    layout.analogIsProbes = model.IsRX5 || model.IsRX6;
    // Analog and one-wire inputs share at most four rows: 4 + 2 still gives 4.
    layout.analogRows = std::min(4, int(model.AnalogCount + model.OneWireCount));
    layout.analogCaption = layout.analogIsProbes ? QStringLiteral("Sondas") : QStringLiteral("Entradas analogicas");
    layout.outputRows = model.OutputCount;
    layout.toggleHeader = model.IsRX5 || model.IsRX6 || model.IsPVA410;
    layout.mathRows = model.MathCount;
    layout.modbusRows = model.IsPVA410 ? model.ModbusCount : 0;
    if (model.IsJ400 || model.IsJ400Modbus)
        layout.channelRows = 96;
    return layout;
}

QString LiveNumber(double value)
{
    return BlankNumber(value);
}

QString LiveNumber(float value)
{
    return BlankNumber(value);
}

std::optional<QString> MathRegisterText(const QString& registerText)
{
    const QString text = registerText.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(text, &ok);
    // The regional form goes first, such as "2,5" on a PC with a decimal comma; the "." form is
    // tried only when that fails.
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return BlankNumber(value);
}

QString ChannelLine(const QString& name, float value, const QString& unit)
{
    return name + QLatin1Char(':') + BlankNumber(value) + QLatin1Char(' ') + unit;
}

std::optional<QString> ClockLine(const QDateTime& clock)
{
    if (!clock.isValid())
        return std::nullopt;
    const QLocale locale;
    QString text = locale.toString(clock.date(), QLocale::ShortFormat);
    // At exactly midnight the date stands alone. Hours have no leading zero, as in "7:05:09".
    if (clock.time() != QTime(0, 0))
        text += QLatin1Char(' ') + clock.time().toString(QStringLiteral("H:mm:ss"));
    return QStringLiteral("RTC: ") + text;
}

bool LivePoller::linkOpen() const
{
    return m_comms.device().ConnectionActive && m_comms.isOpen();
}

bool LivePoller::canRequest(int index) const
{
    return linkOpen() && ViewActive && !m_polling && DeviceRequestsAllowed(lock) && index >= 0
           && index < m_comms.model().OutputCount;
}

bool LivePoller::RequestToggle(int index)
{
    if (!canRequest(index))
        return false;
    // Only the index is kept; the direction is worked out when the tick sends it. A later request
    // replaces an earlier one.
    m_toggle = index;
    return true;
}

bool LivePoller::RequestMaskToggle(int index)
{
    if (!linkOpen() || !ViewActive || m_polling || !DeviceRequestsAllowed(lock) || index < 0 || index > 15)
        return false;
    // The mask is fixed now, from the last reading: states 5 with index 1 give 7.
    m_mask = m_live.OutputStates ^ (1 << index);
    return true;
}

LivePoller::Tick LivePoller::Poll()
{
    Tick tick;
    // A tick that arrives while another is still exchanging must not start a second exchange.
    if (m_polling)
        return tick;
    if (!linkOpen() || !ViewActive) {
        // A switch asked for now is not carried over to a later link,
        // perhaps to another device.
        m_toggle.reset();
        m_mask.reset();
        return tick;
    }
    // Nothing goes out while the link opens or closes, or while an exchange
    // the user started holds it.
    if (!DeviceRequestsAllowed(lock))
        return tick;
    m_polling = true;
    // The refresh, and the switch the user asked for with it, are no
    // exchange that keeps the window's file actions at rest.
    const LinkRefreshScope refresh(m_comms);
    if (m_toggle) {
        const int index = *m_toggle;
        // Cleared before sending, so a request goes out once, whatever its outcome.
        m_toggle.reset();
        // With states 4 and index 2 the bit is 1, so the output is sent off.
        const bool on = (m_live.OutputStates >> index) & 1;
        tick.outputSent = SetSingleOutput(m_comms, static_cast<int16_t>(index), !on);
    }
    // Reading after the single switch lets the same tick fetch the outputs' new state.
    ReadRealTime(m_comms, m_live);
    tick.clockRead = ReadDeviceRTC(m_comms);
    // The mask goes out after the readings, so its effect can appear in the live record from the
    // next tick on.
    if (m_mask) {
        const int mask = *m_mask;
        m_mask.reset();
        tick.outputSent = SetOutput(m_comms, mask);
    }
    tick.polled = true;
    m_polling = false;
    return tick;
}
