#include "shell/application_shell.h"

#include "shell/language_dialog.h"
#include "shell/model_choice_dialog.h"
#include "shell/clear_all_pages.h"
#include "shell/config_page.h"
#include "shell/nav_tree_widget.h"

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
    hooks.clearAllPages = [this] { ClearAllPages(*m_store, m_shell.model(), translator()); };
    // The pages are built before the start-up reads the chosen language, so
    // their captions are written again first, before each page loads its data.
    hooks.createPages = [] {
        for (ConfigPage* page : ConfigPage::pages())
            page->LoadText();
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

void ApplicationShell::start(const QString& commandLine)
{
    m_shell.Startup(commandLine);
}
