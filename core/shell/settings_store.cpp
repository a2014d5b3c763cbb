/*
 * Reads and writes text settings through a QSettings object created for each call, so the class
 * holds only the two names that select the store.
 */
#include "shell/settings_store.h"

#include <QSettings>
#include <QVariant>

QtSettingsStore::QtSettingsStore(QString organisation, QString application)
    : m_organisation(std::move(organisation)), m_application(std::move(application))
{
}

QString QtSettingsStore::value(const QString& name) const
{
    QSettings s(m_organisation, m_application);
    const QVariant v = s.value(name);
    // Covers both a missing name and a value without a text form.
    if (!v.isValid() || !v.canConvert<QString>())
        return {};
    return v.toString();
}

void QtSettingsStore::setValue(const QString& name, const QString& text)
{
    QSettings s(m_organisation, m_application);
    s.setValue(name, text);
}
