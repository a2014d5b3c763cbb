#pragma once

#include "shell/prompts.h"
#include "shell/translate_fn.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

class Comms;
struct DeviceState;

// The check both counter dialogs (totalizer and expansion counter) run on a
// typed count before anything is sent: a whole number, a link to the
// device, a number that fits the device's 32-bit counter. The count when all
// three hold; otherwise the user is told which failed (a message titled
// `title`, in the order above) and there is no value.
std::optional<int32_t> CheckNewCount(QStringView text, bool connected, UserPrompts& prompts,
                                     const TranslateFn& translate, const QString& title);

// The work of the totalizer dialog, without the window: reading the
// device's totals when the dialog opens, and writing a new count into one
// totalizer, then reading the totals back.
class TotalizerSession {
public:
    // Status texts (Spanish; shown through the translation table).
    static constexpr const char* NoLinkStatus = "Sin comunicacion";
    static constexpr const char* ReadingStatus = "Actualizando...";
    static constexpr const char* ReadyStatus = "Preparado";
    static constexpr const char* ReadFailedStatus = "Error al leer los totalizadores";
    static constexpr const char* WritingStatus = "Escribiendo...";
    static constexpr const char* WrittenStatus = "Ok";
    static constexpr const char* WriteFailedStatus = "Error!";
    // Messages of a write that cannot start.
    static constexpr const char* NotANumberMessage = "Escriba un valor numerico valido";
    static constexpr const char* NoLinkMessage = "No hay comunicacion con el dispositivo";
    static constexpr const char* OutOfRangeMessage =
        "El valor no cabe en el totalizador (de -2147483648 a 2147483647)";

    TotalizerSession(Comms& comms, DeviceState& device, UserPrompts& prompts, TranslateFn translate);

    // Every status change, translated, as it happens (the window shows it
    // at once, also while the device answers).
    std::function<void(const QString&)> onStatus;
    // The device work starts (true) or ends (false).
    std::function<void(bool)> onBusy;

    // The totalizer 0..9 the session works on.
    void setIndex(int16_t index) { m_index = index; }
    int16_t index() const { return m_index; }

    // The dialog opens: without a link the status says so; otherwise the
    // totals are read, and a reading that fails is reported.
    void open();

    // "Actualizar" with the typed text. Refused with a message (title
    // `title`), nothing sent: a text that is not a whole number, no link, a
    // number beyond the 32-bit counter. Otherwise the count is written,
    // the status tells the outcome and the totals are read back.
    void write(QStringView text, const QString& title);

    // The count shown: BlankNumber of the totalizer as last read.
    QString countText() const;
    QString status() const { return m_status; }

    // The count a text stands for: a whole number that fits 32 bits. No
    // value otherwise; `outOfRange` tells a whole number that does not fit.
    static std::optional<int32_t> NewCount(QStringView text, bool* outOfRange = nullptr);

private:
    void setStatus(const char* spanish);
    void busy(bool on);

    Comms& m_comms;
    DeviceState& m_device;
    UserPrompts& m_prompts;
    TranslateFn m_translate;
    int16_t m_index = 0;
    QString m_status;
};
