#include "shell/config_file.h"

#include "shell/clear_all_pages.h"
#include "shell/page_registry.h"
#include "settings/conf_modbus_data.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

const QString HeaderSection = QStringLiteral("General");
const QString VersionKey = QStringLiteral("VERSION");

// Product identifiers of other makes built on one of the models, with the
// model they are built on (display name).
struct CompatibleId {
    const char* productId;
    const char* modelName;
};
const CompatibleId CompatibleIds[] = {
    {"QNT-3100", "Bravik PVA410"},  {"OBK470", "Bravik PVA410"}, {"TLK300-F", "Sorvo VE"},
    {"PLV-2700", "Sorvo VE"},       {"OBK460", "Sorvo VE"},      {"OBK455", "Bravik RX6"},
    {"TELMARA EXTRA", "Bravik RX6"}, {"OBK440", "Bravik RX5"},
};

} // namespace

FileModelDecision DecideFileModel(const QString& fileVersion, const QString& selectedProductId)
{
    if (fileVersion == selectedProductId)
        return {FileModelAction::Read, {}};
    if (const std::optional<int> row = ModelIndexForProductId(fileVersion))
        return {FileModelAction::SwitchAndRead, QString::fromLatin1(ModelTable()[*row].displayName)};
    for (const CompatibleId& id : CompatibleIds)
        if (fileVersion == QLatin1String(id.productId))
            return {FileModelAction::SwitchAndRefuse, QString::fromLatin1(id.modelName)};
    return {FileModelAction::Refuse, {}};
}

namespace {

void WriteDocument(IniClass& ini, const ConfigStore& store, const ModelState& model, const DeviceState* device)
{
    ini.WriteKey(HeaderSection, VersionKey, model.TargetProductId);
    for (const PageInfo* page : FileOrder()) {
        if (!page->InFile(model))
            continue;
        // The port's role in a file saved while linked follows the device
        // (a device that cannot be a slave makes it master), never the store.
        if (device && page->id == NavPage::CONF_MODBUS)
            CONF_MODBUS::SaveConf(ini, store, model, *device);
        else
            page->SaveConf(ini, store, model);
    }
}

} // namespace

IniClass BuildConfigDocument(const ConfigStore& store, const ModelState& model, const DeviceState* device)
{
    IniClass ini;
    ini.NewINI();
    WriteDocument(ini, store, model, device);
    return ini;
}

QString ForeignModelSave(const ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    const QString configModel = ConfigModelName(store, model);
    if (configModel == model.CurrentModelName)
        return {};
    return ModelMismatchText(
        QStringLiteral("La configuracion es de un modelo distinto del seleccionado, no se ha guardado nada"),
        configModel, QStringLiteral("Modelo seleccionado:"), model.CurrentModelName,
        QStringLiteral("Lea la configuracion del dispositivo, o cierre la comunicacion y elija en 'Dispositivo' el "
                       "modelo al que desea convertirla"),
        translate);
}

bool SaveConfigFile(const QString& path, const ConfigStore& store, const ModelState& model, UserPrompts& prompts,
                    const TranslateFn& translate, const DeviceState* device)
{
    // A file says which model it is for; another model's configuration is
    // never written under the selected model's name.
    const QString foreign = ForeignModelSave(store, model, translate);
    if (!foreign.isEmpty()) {
        prompts.message(model.CurrentModelName, foreign);
        return false;
    }
    const IniClass ini = BuildConfigDocument(store, model, device);
    QString error;
    if (ini.SaveINI(path, &error))
        return true;
    // A text with a line break (from a device, say) would turn its tail into
    // sections and keys of its own when the file is read back: SaveINI
    // refuses it before writing anything.
    const QString broken = ini.firstValueWithLineBreak();
    if (!broken.isEmpty())
        error = TranslateWith(translate, QStringLiteral("Hay un salto de linea en el valor de ")) + broken;
    prompts.message(model.CurrentModelName,
                    TranslateWith(translate, QStringLiteral("No se ha podido guardar el archivo de configuracion"))
                        + QStringLiteral("\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n") + error);
    return false;
}

void RestoreConfigPages(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    ClearAllPages(store, model, translate);
    for (const PageInfo* page : FileOrder())
        if (page->InFile(model))
            page->RestoreConf(file, store, model, translate);
    store.SourceModel = model.CurrentModelName;
}

QStringList MissingSections(const IniFile& file, const ModelState& model)
{
    auto defaults = std::make_unique<ConfigStore>();
    ClearAllPages(*defaults, model);
    // Only the names of the sections are needed, not the values.
    IniClass outline;
    outline.NewINI();
    outline.setSectionsOnly(true);
    WriteDocument(outline, *defaults, model, nullptr);
    QStringList missing;
    for (const QString& section : outline.sectionNames())
        if (!file.hasSection(section))
            missing << section;
    return missing;
}

QString MissingSectionsText(const QStringList& missing, const TranslateFn& translate)
{
    // Naming all of a list only a little longer than the named part reads
    // better than "and 1 more".
    constexpr int AllNamedUpTo = MissingSectionsNamed + 2;
    if (missing.size() <= AllNamedUpTo)
        return missing.join(QStringLiteral(", "));
    return missing.mid(0, MissingSectionsNamed).join(QStringLiteral(", ")) + QLatin1Char(' ')
           + TranslateWith(translate, QStringLiteral("y %1 secciones mas"))
                 .arg(missing.size() - MissingSectionsNamed);
}

ConfigOpenResult OpenConfigFile(const QString& path, bool deviceWarn, ConfigStore& store, ModelState& model,
                                UserPrompts& prompts, const TranslateFn& translate, bool modelLocked)
{
    auto refuse = [&] {
        prompts.message(model.CurrentModelName,
                        TranslateWith(translate, QStringLiteral("No es un archivo de configuracion valido")));
        return ConfigOpenResult{};
    };

    if (QFileInfo(path).size() > IniFile::MaxFileBytes) {
        prompts.message(model.CurrentModelName,
                        TranslateWith(translate, QStringLiteral("No es un archivo de configuracion valido")) + QStringLiteral("\n")
                            + TranslateWith(translate, QStringLiteral("El archivo es demasiado grande")));
        return ConfigOpenResult{};
    }
    const std::optional<IniFile> file = IniFile::load(path);
    if (!file)
        return refuse();

    const FileModelDecision decision = DecideFileModel(file->value(HeaderSection, VersionKey), model.TargetProductId);
    if (decision.action == FileModelAction::Refuse)
        return refuse();
    // While a link is open the model is the connected device's: a file of
    // another model would put its configuration in front of this device.
    if (modelLocked && decision.action != FileModelAction::Read && decision.modelName != model.CurrentModelName) {
        prompts.message(model.CurrentModelName,
                        TranslateWith(translate, QStringLiteral("No se puede cambiar de dispositivo mientras hay una "
                                                                "conexion en curso")));
        return {};
    }

    // A file that will be read but lacks whole sections (cut short, or
    // edited by hand) would silently give their defaults: ask first, before
    // anything changes.
    if (decision.action != FileModelAction::SwitchAndRefuse) {
        ModelState target = model;
        if (decision.action == FileModelAction::SwitchAndRead && !target.TargetDeviceChange(decision.modelName))
            return refuse();
        const QStringList missing = MissingSections(*file, target);
        if (!missing.isEmpty()
            && !prompts.askYesNo(model.CurrentModelName,
                                 TranslateWith(translate, QStringLiteral("Faltan estas secciones en el archivo "
                                                                         "de configuracion:"))
                                     + QStringLiteral("\n") + MissingSectionsText(missing, translate)
                                     + QStringLiteral("\n")
                                     + TranslateWith(translate, QStringLiteral("Lo que falta tomara los valores por "
                                                                               "defecto. ¿Desea abrir el archivo "
                                                                               "igualmente?"))))
            return {};
    }

    ConfigOpenResult result;
    if (decision.action != FileModelAction::Read) {
        if (deviceWarn)
            prompts.message(TranslateWith(translate, QStringLiteral("Aviso")),
                            TranslateWith(translate, QStringLiteral("El archivo de configuracion es de un modelo "
                                                                    "distinto al seleccionado, se cambiara la "
                                                                    "seleccion a "))
                                + decision.modelName);
        if (!model.TargetDeviceChange(decision.modelName))
            return refuse();
        result.switchedTo = decision.modelName;
    }
    // Only a file of the model selected now is read: another make's file has
    // switched to the model it is built on and is refused all the same.
    if (decision.action == FileModelAction::SwitchAndRefuse) {
        prompts.message(model.CurrentModelName,
                        TranslateWith(translate, QStringLiteral("No es un archivo de configuracion valido")));
        return result;
    }

    // Read into a fresh store and commit it whole: nothing of the
    // configuration held before survives the file.
    std::unique_ptr<ConfigStore> fresh = FreshConfigStore(store, model, translate);
    RestoreConfigPages(*file, *fresh, model, translate);
    store = std::move(*fresh);
    result.read = true;
    return result;
}
