#include "shell/clear_all_pages.h"

#include "shell/page_registry.h"

void ClearAllPages(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    for (PageId id : DownloadClearOrder())
        PageOf(id).Clear(store, model, translate);
}
