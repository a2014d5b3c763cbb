#pragma once

#include "shell/lang.h"

#include <QDialog>

class QComboBox;

// The language question: lists the languages of the language file's header
// line. It is never translated: title "Select Language", buttons "OK" and
// "Cancel" in every language.
class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    explicit LanguageDialog(Lang& lang, QWidget* parent = nullptr);
    QComboBox* combo() const { return m_combo; }

    // OK selects the language of the chosen entry; Cancel or closing the
    // dialog keeps the selected language.
    void accept() override;

private:
    Lang& m_lang;
    QList<LanguageChoice> m_choices;
    QComboBox* m_combo = nullptr;
};

// Asks for the language, modally (Lang.AskUser).
void AskUser(Lang& lang, QWidget* parent = nullptr);
