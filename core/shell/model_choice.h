#pragma once

#include "shell/startup.h"

#include <QString>
#include <QStringList>

// What the model choice offers and does; the dialog only shows it.
class ModelChoice {
public:
    explicit ModelChoice(AppShell& shell) : m_shell(shell) {}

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

    // The button is usable only while no link is open.
    bool changeAllowed() const { return !m_shell.device().ConnectionActive; }

    // Switches to the named model and stores it as "Target". A name the
    // model switch refuses is not stored. True when the switch took place.
    bool change(const QString& name);

private:
    AppShell& m_shell;
};
