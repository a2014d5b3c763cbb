#pragma once

#include "shell/alarm_defaults.h"
#include "shell/store_channels.h"
#include "shell/time_of_day.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

struct ConfigStore;
struct ModelState;

// The configuration upload as text: the statements the datalogger takes, one
// per numbered upload line, built from the store, the selected model and the
// firmware's feature mask. Nothing here talks to the device.

// ---------------------------------------------------------------------------
// Upload lines

// "#45", the line number as three digits at least ("000", "057", "1000"),
// then the statement exactly as built.
QString ConfigUploadLine(int lineNumber, const QString& statement);
// The closing request: "#46" and the number of lines sent, same digits
// ("#46057" after lines 000 to 056).
QString UploadEndRequest(int lineCount);

// An immediate setting outside the upload: "#41" and the statements joined
// with ";" (the device answers "#BE1").
QString SetCommand(const QStringList& statements);
QString SetCommand(const QString& statement);

// Reply prefixes of the upload.
inline constexpr const char* LineRejectedReply = "#BA0";   // anywhere in a line's reply
inline constexpr const char* UploadAcceptedReply = "#B91"; // start of the closing reply

// ---------------------------------------------------------------------------
// Statement grammar

// One setting as the device takes it: the key word glued to its index
// ("AICONF0"), then "=" and the first value for a value statement, then
// comma-introduced parts: named values (",UNIT=m3") and bare flags (",NC").
// Nothing is quoted or escaped.
class ConfigStatement {
public:
    explicit ConfigStatement(QStringView key);
    ConfigStatement(QStringView key, int index);

    // "=" and the first value.
    ConfigStatement& value(const QString& first);
    // "," name "=" value.
    ConfigStatement& named(QStringView name, const QString& value);
    // "," name.
    ConfigStatement& flag(QStringView name);
    // A part already in its wire form (NotifyFlags, TimeWindow, ...).
    ConfigStatement& part(const QString& wireText);

    const QString& text() const { return m_text; }
    operator QString() const { return m_text; }

private:
    QString m_text;
};

// The codes of action positions 0..7 that are above 0, each as BlankNumber,
// joined without separator (" 3 12 40"); position 8 is never sent, and an
// empty list gives "".
QString ActionCodeText(const ActionList& actions);

// The notification parts of an alarm slot: ",SREST", ",RESEND", ",RING",
// ",GPRS&SMS" or ",GPRS", and ",NOSEND" when no SMS, voice or GPRS
// notification is set. SMS alone adds nothing.
QString NotifyFlags(const AlarmConfig& slot);

// ",START=" time ",STOP=" time ",WEEK=" weekday bits, or "" when always is
// set (the window is left out).
QString TimeWindow(bool always, TimeOfDay start, TimeOfDay stop, uint8_t weekdays);
QString TimeWindow(const AlarmConfig& slot);

// ---------------------------------------------------------------------------
// Alarm statements

// One member of the alarm-statement family: the key that follows "+ALM" /
// "-ALM" ("D", "A", "FLOW", "F", "MB", "OW", "EXPINPUTQ", "M", "AUX", ...)
// and the flavour of its statement.
struct AlarmMember {
    const char* key;
    AlarmFlavour flavour;
};

// "+ALM" T i "=" text ",INDEX=" a ",MAX=" ",MIN=" ",HIST=" [",P="]
// NotifyFlags TimeWindow ",EQ=" ",ACTHI=" ",ACTLO=" ",ACTNOM=".
QString AnalogAlarmStatement(QStringView member, int channel, int slot, const AlarmConfig& alarm,
                             bool withPersistence);
// "+ALM" T i "=" text ",INDEX=" a ",PC=" ",PO=" NotifyFlags TimeWindow ",EQ="
// ",ACTCLOSE=" ",ACTOPEN=".
QString DigitalAlarmStatement(QStringView member, int channel, int slot, const AlarmConfig& alarm);
// "+ALMF" f "=" text ",INDEX=" a NotifyFlags TimeWindow ",ACTHI=" ",ACTLO="
// [",PC=" ",PO="]: no thresholds, no condition, timing last.
QString FlagAlarmStatement(int flag, int slot, const AlarmConfig& alarm, bool withTiming);
// "-ALM" T i ",INDEX=" a.
QString DisabledAlarmStatement(QStringView member, int channel, int slot);

// The statement of one alarm slot: its member's statement when the slot is
// enabled, else the disabled statement. optionalPart is ",P=" for the analog
// flavour and ",PC=" ",PO=" for the flag flavour; the digital flavour has
// none.
QString AlarmSlotStatement(const AlarmMember& member, int channel, int slot, const AlarmConfig& alarm,
                           bool optionalPart);

// ---------------------------------------------------------------------------
// Texts that travel in a statement

// Whether text holds a control character (CR, LF, TAB, C1 controls ...).
// Reply lines holding one are refused: such a text could not travel back to
// the device, nor be kept in a configuration file.
bool HasControlCharacter(QStringView text);
// A text sent as one field of a statement may hold no control character (CR,
// LF, ...) and no ",".
bool IsStatementFieldText(QStringView text);
// A macro or equation pool line ("MACRO5={abc,NAME=door}") may hold no
// control character, and no "}" before its closing one.
bool IsMacroPoolLineText(QStringView text);

// ---------------------------------------------------------------------------
// The whole upload

// A problem found while building the upload, naming the field
// ("Entrada digital 3: texto de alarma (configuracion 2)") and what is wrong
// with it. Texts are Spanish; the caller translates them for display.
struct UploadIssue {
    QString field;
    QString problem;
    QString message() const { return field + QStringLiteral(": ") + problem; }
    friend bool operator==(const UploadIssue&, const UploadIssue&) = default;
};

struct UploadPlan {
    // Every statement of one attempt, in sending order.
    QStringList statements;
    // Values that cannot travel as they are: the upload must not start.
    QList<UploadIssue> errors;
    // Data that the upload will not send (the caller shows it before the
    // upload would lose it); the upload may start.
    QList<UploadIssue> warnings;

    bool canStart() const { return errors.isEmpty(); }
};

// Every statement of the upload in its fixed order, with every model and
// feature gate, and the checks of the values that would not travel intact.
// A pure function of its inputs.
UploadPlan BuildUploadStatements(const ConfigStore& store, const ModelState& model, int32_t deviceFeatures);
