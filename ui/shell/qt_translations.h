#pragma once

#include "shell/lang.h"

#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (the standard buttons of message boxes, the file dialogs)
// in the program's language, from Qt's translation catalogues. One object
// keeps one translator installed in the application; a later apply replaces
// it, and the destructor takes it out again.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the catalogue of QtLanguageOf(lang) in place of the one
    // installed before. False when Qt has none for that language (or the
    // catalogues are not installed): Qt's texts are then its English ones.
    bool apply(const Lang& lang);

    // Where the catalogues are looked for: Qt's translations folder unless
    // set otherwise.
    QString folder;

private:
    void remove();

    std::unique_ptr<QTranslator> m_translator;
};
