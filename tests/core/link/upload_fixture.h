#pragma once

#include "link/upload_statements.h"
#include "shell/clear_all_pages.h"
#include "shell/store.h"
#include "support/store_fixtures.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A store as the pages leave it after clearing, for one model, and the
// upload built from it.
struct UploadCase {
    explicit UploadCase(const char* modelName) : model(ModelNamed(modelName)), store(std::make_unique<ConfigStore>())
    {
        ClearAllPages(*store, model);
    }

    UploadPlan plan(int32_t features) const { return BuildUploadStatements(*store, model, features); }
    QStringList statements(int32_t features) const { return plan(features).statements; }

    ModelState model;
    std::unique_ptr<ConfigStore> store;
};

// The statements that start with prefix.
inline QStringList StartingWith(const QStringList& statements, const QString& prefix)
{
    QStringList found;
    for (const QString& s : statements)
        if (s.startsWith(prefix))
            found << s;
    return found;
}

// The one statement that starts with prefix, or "<none>" / "<several>".
inline QString TheOne(const QStringList& statements, const QString& prefix)
{
    const QStringList found = StartingWith(statements, prefix);
    if (found.isEmpty())
        return QStringLiteral("<none>");
    if (found.size() > 1)
        return QStringLiteral("<several>");
    return found.front();
}

// Feature masks used by the tests.
inline constexpr int32_t NoFeatures = 0;
inline constexpr int32_t AllFeatures = 0x3ffffff;
