#pragma once

#include <QMap>
#include <QString>

// Per-user settings of the program: text values by name within one
// application/section pair. A value that does not exist reads as "".
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString& name) const = 0;
    virtual void setValue(const QString& name, const QString& text) = 0;
};

// The real settings: QSettings(organisation, application), i.e. the registry
// on Windows and the user's config folder on Linux. A stored value of another
// type reads as its text form, or "" when it has none.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore(QString organisation, QString application);
    QString value(const QString& name) const override;
    void setValue(const QString& name, const QString& text) override;

    // The program's own settings and the factory serial counter.
    static QtSettingsStore program() { return {QStringLiteral("Tesselar"), QStringLiteral("Bravik Configurator")}; }
    static QtSettingsStore factorySerial() { return {QStringLiteral("TestBravik"), QStringLiteral("NS")}; }

private:
    QString m_organisation;
    QString m_application;
};

// Settings kept in memory, for tests.
class MemorySettingsStore : public SettingsStore {
public:
    QString value(const QString& name) const override { return values.value(name); }
    void setValue(const QString& name, const QString& text) override { values.insert(name, text); }
    QMap<QString, QString> values;
};
