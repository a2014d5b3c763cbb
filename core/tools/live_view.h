#pragma once

#include "shell/hub_lock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class Comms;
struct ModelState;
struct RealTimeRecord;

// The live views: which rows a model shows, the texts of their values, and
// the polling of the device while a view is the active window.

// What the live view shows for a model.
struct LiveViewLayout {
    QStringList inputLabels;     // one per digital-input light; light i shows input bit i
    int flowRows = 0;            // counter total and flow rate rows
    int analogRows = 0;          // analog inputs, or probes on the RX5 and RX6
    bool analogIsProbes = false;
    QString analogCaption;       // Spanish: "Entradas analogicas" or "Sondas"
    int outputRows = 0;
    bool toggleHeader = false;   // "Cambiar estado" above the toggle boxes
    int mathRows = 0;            // every math channel of the model
    int modbusRows = 0;          // MODBUS tab (PVA410), 0 when unavailable
    int channelRows = 0;         // expansion / MODBUS channel lines (J400 models), 0 when unavailable
};
LiveViewLayout LiveLayoutFor(const ModelState& model);

// A value as the digit displays show it: leading blank for non-negative
// values, "." as decimal point, no "0" before the point (" 2.5", "-.25").
QString LiveNumber(double value);
QString LiveNumber(float value);

// A math register as the device reports it (a number text written with the
// PC's regional decimal separator, or "."); empty when the text is no number.
std::optional<QString> MathRegisterText(const QString& registerText);

// One line of the channel tab: "Nivel: 2.5 m" (name, ":", the value with
// its leading blank, a blank, the unit).
QString ChannelLine(const QString& name, float value, const QString& unit);

// "RTC: " and the clock as the PC shows dates and times (the date alone at
// midnight); empty when the clock has not been read.
std::optional<QString> ClockLine(const QDateTime& clock);

// Polling of one live view. A tick does nothing unless a link is open and
// the view is the active window; otherwise it sends a pending output switch,
// then reads the live values and the device clock.
class LivePoller {
public:
    LivePoller(Comms& comms, RealTimeRecord& live) : m_comms(comms), m_live(live) {}

    bool ViewActive = false;
    // The window's lock: while it holds nothing is polled or switched.
    HubLockFn lock;

    struct Tick {
        bool polled = false;       // the device was asked (values may have come or not)
        bool clockRead = false;    // DeviceClock is fresh
        bool outputSent = false;   // a switch request was sent
    };
    // Ignored (nothing polled) while a tick runs, with no link, while the
    // view is not active or while the window's lock holds; a switch request
    // is dropped with no link or an inactive view.
    Tick Poll();
    bool polling() const { return m_polling; }

    // Output `index` is to be switched the other way (live view). Refused,
    // nothing kept, without an open link, while the view is not active,
    // while a tick runs, while the window's lock holds or for an output the
    // model does not have.
    bool RequestToggle(int index);
    // The whole output mask to send at the next tick, bit i = output i
    // (cathodic-protection view): the outputs as last read with bit `index`
    // switched. Same refusals.
    bool RequestMaskToggle(int index);
    bool pending() const { return m_toggle.has_value() || m_mask.has_value(); }

private:
    bool canRequest(int index) const;
    bool linkOpen() const;

    Comms& m_comms;
    RealTimeRecord& m_live;
    bool m_polling = false;
    std::optional<int> m_toggle;
    std::optional<int> m_mask;
};
