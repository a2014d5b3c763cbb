#pragma once

#include "shell/device_state.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QString>

// Configuration files (.bvk): the whole configuration of one model as INI
// text. The file begins with section "General" holding "VERSION", the
// product identifier of the model that wrote it; then every page writes its
// sections in the file order of the page registry, each page only on the
// models whose files hold it.
//
// The window owns the file dialogs (a cancelled dialog does nothing), the
// hourglass pointer and, after a model switch, the refresh of the tree and
// the caption; these functions take a path.

// What opening a file does, decided from its "VERSION" alone.
enum class FileModelAction {
    Read,            // the file is of the selected model
    SwitchAndRead,   // the file is of another of the seven models: select it, then read
    SwitchAndRefuse, // another make's identifier: select the model it is built on, then refuse
    Refuse,          // no "VERSION" or an unknown identifier
};

struct FileModelDecision {
    FileModelAction action = FileModelAction::Refuse;
    QString modelName;   // SwitchAndRead, SwitchAndRefuse: display name of the model to select

    friend bool operator==(const FileModelDecision&, const FileModelDecision&) = default;
};

// The decision for a file whose "VERSION" is fileVersion while the model
// with product identifier selectedProductId is selected (empty before any
// model is chosen). Identifiers compare exactly, case included. Files of
// other makes built on one of the models ("OBK455", "QNT-3100" ...) select
// that model and are then refused, as the selected model's own identifier
// still differs from the file's.
FileModelDecision DecideFileModel(const QString& fileVersion, const QString& selectedProductId);

// The document a save writes: "General"/"VERSION" first, then the pages.
// device: the state of the link when the save is made while one may be open
// (what the port page shows of the MODBUS role depends on it,
// CONF_MODBUS::MasterInEffect); none writes the store as it is.
IniClass BuildConfigDocument(const ConfigStore& store, const ModelState& model,
                             const DeviceState* device = nullptr);

// Why store must not be saved under the selected model, as a message; empty
// when it may. A configuration read from a device or a file of another
// model (ConfigModelName), kept when a link switched the model to the
// connected device's, is refused naming both models and the ways on: read
// the device's configuration, or convert it by choosing a model with no
// link open.
QString ForeignModelSave(const ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// Writes the configuration to path, replacing any file of that name as a
// whole (an interrupted or failed save leaves the old file intact). On
// failure tells the user (title: the model name) and returns false. Another
// model's configuration (ForeignModelSave) is refused before anything is
// written. device as for BuildConfigDocument.
bool SaveConfigFile(const QString& path, const ConfigStore& store, const ModelState& model, UserPrompts& prompts,
                    const TranslateFn& translate = {}, const DeviceState* device = nullptr);

// Puts every page's defaults into store, then reads the pages the file holds
// for model, in the file order. What the file does not hold (the live
// values, slots and elements beyond the pages' ranges, the Zentaro settings
// ...) keeps what store held. The store is then model's configuration, read
// from a file (ConfigStore::SourceModel).
void RestoreConfigPages(const IniFile& file, ConfigStore& store, const ModelState& model,
                        const TranslateFn& translate = {});

struct ConfigOpenResult {
    bool read = false;       // the file was read into the store
    QString switchedTo;      // display name of the model selected for the file; empty when none
};

// The sections that every file of model holds (whatever its values) and
// file lacks, in file order: a truncated or damaged file.
QStringList MissingSections(const IniFile& file, const ModelState& model);

// The missing sections as the question names them: all of them, joined by
// ", ", while they are few; a longer list (a file cut in half lacks some
// hundreds) names the first MissingSectionsNamed and says how many more.
inline constexpr int MissingSectionsNamed = 10;
QString MissingSectionsText(const QStringList& missing, const TranslateFn& translate = {});

// Opens the configuration file at path. The file is read once; its
// "VERSION" decides (DecideFileModel):
// - another of the seven models: the model is switched, first with the
//   warning "El archivo de configuracion es de un modelo distinto al
//   seleccionado, se cambiara la seleccion a " + name (title "Aviso") when
//   deviceWarn is set (opened from the hub; not from the command line);
// - another make's identifier: the same switch (and warning), then refused;
// - a file to be read that lacks sections every file of its model holds
//   (MissingSections): the user is told which and asked whether to open it
//   all the same; No leaves the store and the model as they were;
// - refused, or a file that cannot be read: "No es un archivo de
//   configuracion valido" titled with the model name (the model selected
//   now); the store is unchanged, and so is the model unless it was switched.
// An accepted file is read into a fresh store (FreshConfigStore, then
// RestoreConfigPages) that replaces store as a whole: nothing of the
// configuration held before survives, the voice list and the Zentaro
// settings included.
//
// With modelLocked (a link is open: the model is the connected device's), a
// file that would select another model is refused with the model choice's
// "No se puede cambiar de dispositivo mientras hay una conexion en curso"
// (title: the model name) before anything is asked or changed.
ConfigOpenResult OpenConfigFile(const QString& path, bool deviceWarn, ConfigStore& store, ModelState& model,
                                UserPrompts& prompts, const TranslateFn& translate = {}, bool modelLocked = false);
