#include "shell/application_shell.h"

#include "shell/language_dialog.h"
#include "shell/model_choice_dialog.h"
#include "shell/clear_all_pages.h"
#include "shell/config_page.h"
#include "shell/nav_tree_widget.h"

#include "settings/zentaro_data.h"

#include <QMdiArea>
#include <QMdiSubWindow>

ApplicationShell::ApplicationShell(SettingsStore& settings, Lang& lang, ModelState& model,
                                   DeviceState& device, UserPrompts* prompts)
    : m_shell(settings, prompts ? *prompts : static_cast<UserPrompts&>(m_messagePrompts), lang, model,
              device),
      m_choice(m_shell, m_store.get())
{
    m_messagePrompts.setParent(&m_window);
    m_messagePrompts.setPasswordContext(translator(), [this] { return m_shell.model().CurrentModelName; });

    ShellHooks& hooks = m_shell.hooks;
    hooks.rebuildTree = [this] {
        m_window.tree()->rebuild(m_shell.model(), translator());
        m_window.fitTreeToLabels();
    };
    hooks.clearAllPages = [this] {
        ClearAllPages(*m_store, m_shell.model(), translator());
        // The pages' first load at start-up, before a file named on the
        // command line is read: the voice list runs no macro, and the
        // Zentaro settings, which no Clear writes, take the first OFF time
        // and sampling frequency.
        m_store->VoiceAuthSettings.TelMacro = -1;
        Zentaro::CorrectSettings(m_store->ZentaroSettings);
    };
    // The pages are built before the start-up reads the chosen language, so
    // their captions are written again first; then each page loads, once the
    // store holds its defaults (and the file named on the command line).
    hooks.createPages = [this] {
        const QList<ConfigPage*> pages = configPages();
        for (ConfigPage* page : pages)
            page->LoadText();
        for (ConfigPage* page : pages)
            page->Form_Load();
    };
    m_pages.setPage(NavPage::TargetSelect, {[this] {
                                                if (m_choiceDialog)
                                                    m_window.hidePage(m_choiceDialog);
                                            },
                                            {}, [this] { showModelChoice(); }});
    QObject::connect(m_window.tree(), &NavTreeWidget::navigate, m_window.tree(),
                     [this](const NavAction& action) { m_pages.apply(action); });
    hooks.setCaption = [this](const QString& caption) { m_window.setCaption(caption); };
    // Asked before the main window is shown, so the dialog has no parent.
    hooks.askLanguage = [this] { askLanguage(); };
    hooks.languageChosen = [this] { m_qtTranslations.apply(m_shell.lang()); };
    hooks.showModelChoice = [this] { showModelChoice(); };

    m_window.setExitHandler([this] { m_shell.Exit(); });
}

ApplicationShell::~ApplicationShell() = default;

TranslateFn ApplicationShell::translator()
{
    Lang* lang = &m_shell.lang();
    return [lang](const QString& text) { return lang->Translate(text); };
}

void ApplicationShell::askLanguage(QWidget* parent)
{
    AskUser(m_shell.lang(), parent);
    m_qtTranslations.apply(m_shell.lang());
}

void ApplicationShell::showModelChoice()
{
    if (!m_choiceDialog) {
        m_choiceDialog = new ModelChoiceDialog(m_choice);
        QMdiSubWindow* sub = m_window.addPage(m_choiceDialog);
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, m_choiceDialog,
                         &ModelChoiceDialog::onActivated);
    }
    m_window.showPage(m_choiceDialog);
}

QMdiSubWindow* ApplicationShell::addConfigPage(NavPage id, ConfigPage* page)
{
    m_configPages.insert(id, page);
    QMdiSubWindow* sub = m_window.addPage(page);
    // Whether the page is the active one, so that leaving it stores it once.
    // A page whose row does not store on leaving is left alone.
    auto active = std::make_shared<bool>(false);
    const bool storesOnLeaving = PageOf(id).storesOnDeactivate;
    auto left = [page, active, storesOnLeaving] {
        *active = false;
        if (storesOnLeaving)
            page->StoreData();
    };
    QObject::connect(m_window.mdiArea(), &QMdiArea::subWindowActivated, page,
                     [sub, active, left](QMdiSubWindow* now) {
                         if (now == sub)
                             *active = true;
                         else if (*active && now)
                             left();
                     });
    MainWindow* w = &m_window;
    m_pages.setPage(id, {[w, page, active, left] {
                             if (*active)
                                 left();
                             w->hidePage(page);
                         },
                         [page](int16_t index) { page->ChangeIndex(index); },
                         [w, page, sub, active] {
                             w->showPage(page);
                             // Shown again right after being hidden, the window may
                             // still be the area's active one, and then no activation
                             // is reported: it is the active page all the same.
                             if (w->mdiArea()->activeSubWindow() == sub)
                                 *active = true;
                         }});
    return sub;
}

QList<ConfigPage*> ApplicationShell::configPages() const
{
    QList<ConfigPage*> pages;
    for (const PageInfo& row : Pages())
        if (ConfigPage* page = m_configPages.value(row.id))
            pages << page;
    return pages;
}

void ApplicationShell::loadPages(bool afterDownload)
{
    for (const PageInfo& row : Pages()) {
        ConfigPage* page = m_configPages.value(row.id);
        if (!page || (afterDownload && !row.reloadsAfterDownload))
            continue;
        // What the pages show now came from the store, not the user.
        page->forgetTypedFields();
        page->LoadData();
    }
}

void ApplicationShell::storePages()
{
    for (ConfigPage* page : configPages())
        page->StoreData();
}

QStringList ApplicationShell::typedInvalidFields()
{
    QStringList names;
    for (const PageInfo& row : Pages())
        if (const ConfigPage* page = m_configPages.value(row.id); page && NavShowsPage(m_shell.model(), row.id))
            names << page->InvalidFieldNames();
    return names;
}

void ApplicationShell::start(const QString& commandLine)
{
    m_shell.Startup(commandLine);
}
