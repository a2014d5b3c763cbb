#include "shell/application_shell.h"

#include "shell/language_dialog.h"
#include "shell/model_choice_dialog.h"
#include "shell/clear_all_pages.h"
#include "shell/config_page.h"
#include "shell/nav_tree_widget.h"

#include "link/comms.h"
#include "settings/hub_controller.h"
#include "settings/zentaro_data.h"
#include "shell/alert_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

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
        if (m_hub) {
            m_hub->LoadText();
            m_openAction->setText(tr(QStringLiteral("Abrir")));
            m_saveAction->setText(tr(QStringLiteral("Guardar")));
            m_languageAction->setText(tr(QStringLiteral("Idioma")));
        }
        const QList<ConfigPage*> pages = configPages();
        for (ConfigPage* page : pages)
            page->LoadText();
        for (ConfigPage* page : pages)
            page->Form_Load();
        m_pagesShown = true;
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
    // Qt's own texts follow once the language is known, asked or read.
    hooks.askLanguage = [this] { AskUser(m_shell.lang()); };
    hooks.languageChosen = [this] { m_qtTranslations.apply(m_shell.lang()); };
    hooks.showModelChoice = [this] { showModelChoice(); };
    hooks.loadMaskSelection = [this] {
        emit modelSwitched();
        pagesFollowState();
    };
    // The connection controls stand on the general page; shown over the
    // model choice.
    hooks.showHub = [this] {
        if (ConfigPage* general = configPage(NavPage::General))
            m_window.showPage(general);
    };

    m_window.setExitHandler([this] { m_shell.Exit(); });
}

ApplicationShell::~ApplicationShell()
{
    setBusyPointer(false);
}

QString ApplicationShell::tr(const QString& text)
{
    return TranslateWith(translator(), text);
}

TranslateFn ApplicationShell::translator()
{
    Lang* lang = &m_shell.lang();
    return [lang](const QString& text) { return lang->Translate(text); };
}

void ApplicationShell::askLanguage(QWidget* parent)
{
    AskUser(m_shell.lang(), parent);
    m_qtTranslations.apply(m_shell.lang());
    pagesFollowState();
}

void ApplicationShell::showModelChoice()
{
    if (!m_choiceDialog) {
        m_choiceDialog = new ModelChoiceDialog(m_choice);
        QMdiSubWindow* sub = m_window.addPage(m_choiceDialog);
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, m_choiceDialog,
                         &ModelChoiceDialog::onActivated);
        // A link opening or closing rests the button, and its end (whatever
        // the outcome) gives it back, while the dialog stays shown.
        QObject::connect(this, &ApplicationShell::lockChanged, m_choiceDialog, &ModelChoiceDialog::onActivated);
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

void ApplicationShell::loadPages()
{
    for (const PageInfo& row : Pages()) {
        ConfigPage* page = m_configPages.value(row.id);
        if (!page)
            continue;
        // What the pages show now came from the store, not the user.
        page->forgetTypedFields();
        page->LoadData();
        page->judgeShownTexts();
    }
}

void ApplicationShell::storePages()
{
    for (ConfigPage* page : configPages())
        page->StoreData();
}

void ApplicationShell::pagesFollowState()
{
    if (!m_pagesShown || m_holdPages || (m_hub && m_hub->lock() == HubLock::Window))
        return;
    for (ConfigPage* page : configPages())
        page->OutsideStateChanged();
}

QStringList ApplicationShell::typedInvalidFields()
{
    QStringList names;
    // The tree is built for a page only when it holds a refused box.
    for (const PageInfo& row : Pages()) {
        const ConfigPage* page = m_configPages.value(row.id);
        if (!page)
            continue;
        const QStringList pageNames = page->InvalidFieldNames();
        if (!pageNames.isEmpty() && NavShowsPage(m_shell.model(), row.id))
            names << pageNames;
    }
    return names;
}

void ApplicationShell::start(const QString& commandLine)
{
    m_shell.Startup(commandLine);
}

void ApplicationShell::installHub(HubLink& link, PcClock& pcClock)
{
    m_hub = std::make_unique<HubController>(link, pcClock, m_shell.prompts(), m_shell.device(), m_shell.model(),
                                            translator());
    m_alerts = std::make_unique<AlertWindow>(translator());
    m_alerts->setWindowIcon(ProgramIcon());

    HubHooks& hooks = m_hub->hooks;
    hooks.addAlert = [this](const QString& text) { m_alerts->Add(text, false); };
    hooks.clearAlerts = [this] { m_alerts->Clear(); };
    // The hub switches the model for a device it connects to, or for a file
    // it has just read into the store: the pages then still show the store
    // they were shown from, or one the file has replaced, which they must
    // show before they may store anything. They follow the new model at the
    // hub's next report, once the hub has shown them the file.
    hooks.switchModel = [this](const QString& model) {
        const QScopedValueRollback hold(m_holdPages, true);
        m_shell.TargetDeviceChange(model);
    };
    hooks.storeGeneralPage = [this] {
        if (ConfigPage* general = configPage(NavPage::General))
            general->StoreData();
    };
    hooks.storePages = [this] { storePages(); };
    hooks.reloadPages = [this] { loadPages(); };
    hooks.fileOpened = [this] { emit configFileOpened(); };
    hooks.changed = [this] {
        emit hubChanged();
        applyLock();
        setBusyPointer(m_hub->busyPointer());
        pagesFollowState();
    };
    // Only boxes the user typed, on pages the model's tree shows, refuse a
    // save or an upload; what came from a device or a file never does.
    hooks.invalidFields = [this] { return typedInvalidFields(); };
    hooks.documentChanged = [this](const QString& path) { m_window.setDocumentName(path); };
    // The model choice rests while anything holds the lock.
    m_choice.lock = [this] { return lock(); };

    ShellHooks& shellHooks = m_shell.hooks;
    shellHooks.restoreConfigFile = [this](const QString& path, bool warn) { m_hub->RestoreConfigFile(path, warn); };
    // The port the connection controls name is kept at exit.
    shellHooks.selectedPortItem = [this]() -> std::optional<QString> {
        if (m_hub->target.port.isEmpty())
            return std::nullopt;
        return m_hub->target.port;
    };

    m_openAction = new QAction(QStringLiteral("Abrir"), &m_window);
    m_openAction->setData(QStringLiteral("Abrir"));
    m_saveAction = new QAction(QStringLiteral("Guardar"), &m_window);
    m_saveAction->setData(QStringLiteral("Guardar"));
    m_languageAction = new QAction(QStringLiteral("Idioma"), &m_window);
    m_languageAction->setData(QStringLiteral("Idioma"));
    QObject::connect(m_openAction, &QAction::triggered, this, &ApplicationShell::OpenConfigFile);
    QObject::connect(m_saveAction, &QAction::triggered, this, &ApplicationShell::SaveConfigFile);
    QObject::connect(m_languageAction, &QAction::triggered, this, [this] { askLanguage(&m_window); });
    // The standard keys for open and save work whichever page is shown
    // (help: MainWindow).
    m_openAction->setShortcut(QKeySequence::Open);
    m_saveAction->setShortcut(QKeySequence::Save);
    m_window.addAction(m_openAction);
    m_window.addAction(m_saveAction);

    askFilePath = [this](bool save, const QStringList& filters) {
        QFileDialog dialog(&m_window);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // A name typed without extension is saved as a .bvk file, and the
        // overwrite question is asked for that name.
        if (save)
            dialog.setDefaultSuffix(QStringLiteral("bvk"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
}

void ApplicationShell::OpenConfigFile()
{
    if (m_hub->lock() != HubLock::None)
        return;
    const QString path = askFilePath(false, FileDialogFilters(tr(QString::fromLatin1(ConfigFileFilter))));
    if (path.isEmpty())
        return;
    m_hub->OpenConfigFile(path);
}

void ApplicationShell::SaveConfigFile()
{
    if (m_hub->lock() != HubLock::None)
        return;
    // Red boxes are named before a file name is even asked for.
    storePages();
    if (m_hub->RefuseSave())
        return;
    const QString path = askFilePath(true, FileDialogFilters(tr(QString::fromLatin1(ConfigFileFilter))));
    if (path.isEmpty())
        return;
    m_hub->SaveConfigFile(path);
}

HubLock ApplicationShell::lock() const
{
    return m_hub ? m_hub->lock() : HubLock::None;
}

void ApplicationShell::applyLock()
{
    // The windows follow the link's state as well as the lock: a link lost
    // leaves the lock as it was, and what rests on a link (the model
    // choice) or needs one (the factory tests) must follow all the same.
    const HubLock lock = m_hub->lock();
    const bool linked = m_shell.device().ConnectionActive;
    if (lock == m_lock && linked == m_linked)
        return;
    m_linked = linked;
    const bool wasWindow = m_lock == HubLock::Window;
    m_lock = lock;
    // Nothing may write controls into the store while a transfer is asked
    // for or fills or reads it: no navigation, no editing on any page.
    const bool window = lock == HubLock::Window;
    if (window != wasWindow) {
        applyNavigation();
        m_window.mdiArea()->setEnabled(!window);
    }
    // Nor may a file replace or save the configuration, nor a dialog of the
    // toolbar wait inside an exchange: the window's keys for open and save
    // rest with their actions, and the language question with them.
    for (QAction* action : {m_openAction, m_saveAction, m_languageAction})
        action->setEnabled(lock == HubLock::None);
    emit lockChanged(lock);
}

void ApplicationShell::restWhileLocked(QWidget* control)
{
    QObject::connect(this, &ApplicationShell::lockChanged, control,
                     [control](HubLock lock) { control->setEnabled(DeviceRequestsAllowed(lock)); });
}

void ApplicationShell::holdNavigation()
{
    ++m_navigationHolds;
    applyNavigation();
}

void ApplicationShell::releaseNavigation()
{
    if (m_navigationHolds > 0)
        --m_navigationHolds;
    applyNavigation();
}

void ApplicationShell::applyNavigation()
{
    m_window.tree()->setEnabled(m_lock != HubLock::Window && m_navigationHolds == 0);
}

void ApplicationShell::setBusyPointer(bool busy)
{
    if (busy == m_busyPointer)
        return;
    m_busyPointer = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ConnectCommsToHub(Comms& comms, ApplicationShell& shell)
{
    HubController* hub = &shell.hub();
    QObject::connect(&comms, &Comms::linkLost, &shell, [hub] { hub->LinkLost(); });
    QObject::connect(&comms, &Comms::deviceInfoChanged, &shell, [hub] { hub->refreshInfo(); });
    QObject::connect(&comms, &Comms::userExchangeChanged, &shell, [&shell] { shell.applyLock(); });
    shell.core().hooks.endLink = [&comms] { comms.endForExit(); };
}
