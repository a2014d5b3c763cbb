#pragma once

#include "shell/models.h"
#include "shell/translate_fn.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The actions a datalogger runs by itself when an alarm or a timer fires,
// named by their action code (1..149; 0 is an empty position of a list).
// The catalogue is a fixed table: each entry has a Spanish label, sometimes
// an index shown after it, and a condition on the selected model. Nothing
// is stored: the list offered is built afresh from the model each time.

struct ActionItem {
    int16_t code = 0;
    QString text;   // "1 - Ejecutar macro 0", "42 - Sincronizar reloj"
};

// The actions the model offers, in catalogue (ascending code) order, each
// with its translated item text.
QList<ActionItem> OfferedActions(const ModelState& model, const TranslateFn& translate = {});

// The item text of code among the offered items; "" when none carries it
// (0, negative codes, codes outside the catalogue, codes the model does not
// offer).
QString FindActionLabel(int16_t code, const QList<ActionItem>& offered);
QString FindActionLabel(int16_t code, const ModelState& model, const TranslateFn& translate = {});

// The code of an item text: the number before its first " - "; 0 for an
// empty text or a text without that form.
int16_t ActionItemCode(QStringView text);

// The item text of a code the model does not offer, so a list can show it
// without dropping it: the code, " - ", the label of the catalogue entry of
// that code on any model (the first one when two share it) and
// "(no disponible en este modelo)"; a code of no entry reads
// "(accion desconocida)". Texts translated.
QString UnofferedActionText(int16_t code, const TranslateFn& translate = {});

// The Spanish description of a code (the same on every model), or none.
std::optional<QString> ActionDescription(int16_t code);
