/*
 * Builds default configurations and keeps the model label in step with them. ClearAllPages empties
 * SourceModel, ConfigModelName reads that emptiness as "use the selected model", and
 * FreshConfigStore fills the label in again for a store about to be read into.
 */
#include "shell/clear_all_pages.h"

#include "shell/page_registry.h"

void ClearAllPages(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    for (const PageInfo& page : Pages())
        if (page.isConfigPage())
            page.Clear(store, model, translate);
    store.SourceModel.clear();
}

QString ConfigModelName(const ConfigStore& store, const ModelState& model)
{
    return store.SourceModel.isEmpty() ? model.CurrentModelName : store.SourceModel;
}

QString ModelMismatchText(const QString& refused, const QString& configModel, const QString& otherCaption,
                          const QString& otherModel, const QString& waysOn, const TranslateFn& translate)
{
    // A lone dash keeps the caption's line from ending in nothing when the model name is empty.
    const auto named = [](const QString& name) { return name.isEmpty() ? QStringLiteral("-") : name; };
    return TranslateWith(translate, refused) + QLatin1Char('\n')
        + TranslateWith(translate, QStringLiteral("Configuracion:")) + QLatin1Char(' ') + named(configModel)
        + QLatin1Char('\n') + TranslateWith(translate, otherCaption) + QLatin1Char(' ') + named(otherModel)
        + QLatin1Char('\n') + TranslateWith(translate, waysOn);
}

std::unique_ptr<ConfigStore> FreshConfigStore(const ConfigStore& working, const ModelState& model,
                                              const TranslateFn& translate)
{
    auto fresh = std::make_unique<ConfigStore>();
    ClearAllPages(*fresh, model, translate);
    // Must follow ClearAllPages, which empties SourceModel; set earlier, the name would be lost.
    fresh->SourceModel = model.CurrentModelName;
    fresh->RealTimeData = working.RealTimeData;
    fresh->ActionEditBuffer = working.ActionEditBuffer;
    return fresh;
}
