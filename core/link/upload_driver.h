#pragma once

#include "link/upload_statements.h"
#include "shell/translate_fn.h"

#include <functional>

class Comms;
struct ConfigStore;
struct DeviceState;
struct ModelState;

// A progress bar as the upload drives it: a maximum and a position. The
// window showing it sets onChange (called after every change); without it the
// values are only kept.
struct ProgressBar {
    int Max = 0;
    int Value = 0;
    std::function<void(const ProgressBar&)> onChange;

    void setMax(int max)
    {
        Max = max;
        if (onChange)
            onChange(*this);
    }
    void setValue(int value)
    {
        Value = value;
        if (onChange)
            onChange(*this);
    }
};

inline constexpr int UploadProgressMax = 350;
inline constexpr int UploadAttempts = 3;
// How long the reply to one upload line is awaited once the line has left
// the port: short on firmware that acknowledges fast.
inline constexpr int LineReplyWindowMs = 200;
inline constexpr int FastLineReplyWindowMs = 10;

// When the reply window of an upload line opens.
// Sends the statement as upload line comms.LineCount() ("#45", three digits,
// the statement), counts the line and moves the bar to it while the bar's
// maximum is above it. Then one reply is awaited for the line's window,
// which opens once every byte of the line has left the port. False when that
// reply contains "#BA0" (the line was rejected) or when the line could not
// leave the port (closed or stuck); no reply or any other reply is
// acceptance.
bool SendConfigLine(Comms& comms, const QString& statement, ProgressBar& bar);

// Uploads the plan: up to three attempts, each sending every statement from
// line 000 and closing with "#46" and the line count once every line has
// left the port; an attempt ends at a rejected line. True when the closing
// request of an attempt was answered "#B91"; the bar is then full. False at
// once, with nothing sent and nothing changed, while the link is busy or
// when the plan has errors (the caller shows them first); false after three
// failed attempts. Holds the link's busy flag while it runs.
bool WriteConf(Comms& comms, const UploadPlan& plan, ProgressBar& bar);

// Why store must not be uploaded to the connected device, as a message; empty
// when it may. The device's model is the one its product number names, else
// (a device that named none) the selected model, which the statements are
// built for. A configuration of another model (ConfigModelName: read from
// another model's device or file), or a device of another model than the
// selected one, is refused: the statements would carry another model's
// configuration. Defaults with the user's edits are the selected model's.
QString ForeignModelUpload(const ConfigStore& store, const ModelState& model, const DeviceState& device,
                           const TranslateFn& translate = {});

// The same for the store as it is, the selected model and the connected
// device's features. False at once, with nothing sent, while the device has
// not reported its features on this link (DeviceState::ReportedFeatures), and
// for a store of another model (ForeignModelUpload; the caller tells the
// user).
bool WriteConf(Comms& comms, const ConfigStore& store, ProgressBar& bar);
