#pragma once

#include "shell/hub_lock.h"
#include "shell/startup.h"
#include "shell/store.h"

#include <QString>
#include <QStringList>

// What the model choice offers and does; the dialog only shows it.
class ModelChoice {
public:
    // store: the working configuration, which the user's choice makes the
    // chosen model's (none: only the model is switched).
    explicit ModelChoice(AppShell& shell, ConfigStore* store = nullptr) : m_shell(shell), m_store(store) {}

    struct Texts {
        QString notice;    // LabelNotice
        QString warning;   // LabelWarning, shown while a link is open
        QString change;    // CommandChange
    };
    // The captions, translated now.
    Texts texts() const;

    // The model names in the order the list offers them: the Bravik models,
    // then "Sorvo VE" before "Sorvo VF".
    static QStringList names();

    // The entry to select when the dialog is created: the one equal to the
    // stored "Target", else the first.
    int initialSelection() const;
    // The entry to select whenever the dialog is shown: the model selected
    // now (a device or a file may have switched it since the stored
    // "Target" was chosen), else initialSelection().
    int currentSelection() const;

    // The window's lock (none without a hub).
    HubLockFn lock;

    // The button is usable only while no link is open, and none is opening
    // or closing (nothing holds the window's lock).
    bool changeAllowed() const
    {
        return !m_shell.device().ConnectionActive && LockOf(lock) == HubLock::None;
    }

    // Switches to the named model and stores it as "Target"; the working
    // configuration is from now on the chosen model's (its values are kept).
    // A name the model switch refuses is not stored. Nothing changes while a
    // link is open (the model is then the connected device's) or while the
    // button rests (changeAllowed). True when the
    // switch took place.
    bool change(const QString& name);

private:
    AppShell& m_shell;
    ConfigStore* m_store;
};
