#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The catalogue of Qt's widget texts.
const QString kCatalogue = QStringLiteral("qtbase");

}  // namespace

QtTranslations::QtTranslations() : folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) {}

QtTranslations::~QtTranslations()
{
    remove();
}

void QtTranslations::remove()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
}

bool QtTranslations::apply(const Lang& lang)
{
    remove();
    const QLocale::Language language = QtLanguageOf(lang);
    if (language == QLocale::AnyLanguage || language == QLocale::English)
        return false;
    // The language's main locale picks the catalogue ("pt" finds
    // qtbase_pt_BR, the one Portuguese catalogue Qt ships for its widgets).
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), kCatalogue, QStringLiteral("_"), folder))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translator = std::move(translator);
    return true;
}
