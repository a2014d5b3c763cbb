#pragma once

#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <memory>

// Writes the defaults of every configuration page into the store, in the
// order of Pages() (start-up and download alike). Fields that no page clears (action
// lists, the kept alarm fields, the elements beyond the pages' ranges, the
// Zentaro and voice-list records, the live values) keep what they hold.
// translate turns the Spanish defaults into the selected language (the VF
// analog unit "bar"); empty keeps the Spanish text. The store then holds
// defaults, read from no device or file (ConfigStore::SourceModel empty).
void ClearAllPages(ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// The model the configuration in store belongs to: the model of the device
// or file it was read from (or the one the user converted it to), else, for
// defaults, the selected model.
QString ConfigModelName(const ConfigStore& store, const ModelState& model);

// The message that refuses to save or send a configuration of another model:
// what was refused, the configuration's model, the other model under its
// caption ("Dispositivo conectado:"), and the ways on; the texts are the
// Spanish ones, translated here. A name left empty shows as "-".
QString ModelMismatchText(const QString& refused, const QString& configModel, const QString& otherCaption,
                          const QString& otherModel, const QString& waysOn, const TranslateFn& translate = {});

// The store a download or an opened file is read into: nothing of the
// working configuration (action lists, conditions, phone priorities and
// every other field that the pages' defaults leave alone start from zero),
// every page's defaults written, and only what is not configuration carried
// over from working: the live values and the action being edited. The
// caller copies what its source does not carry (a download keeps a voice
// list read from its device on its link, Aut_Voz::ListAfterDownload). The
// store holds no voice list read from a device (ConfigStore::VoiceListLink
// 0). The store is the selected model's, the
// model of the device or file about to be read (ConfigStore::SourceModel).
std::unique_ptr<ConfigStore> FreshConfigStore(const ConfigStore& working, const ModelState& model,
                                              const TranslateFn& translate = {});
