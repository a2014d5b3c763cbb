#pragma once

#include "shell/translate_fn.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The alerts of the current link: what the device's firmware lacks, one
// text per missing feature. The window shows the log; the general page's
// alert button shows the count, in bold while there are unread alerts.
class AlertLog {
public:
    // Appends the alert, counts it and marks the log unread.
    void Add(const QString& text);
    // Empties the log: no text, count 0, nothing unread.
    void Clear();
    // The user has looked at the log (its window became active).
    void MarkRead() { m_unread = false; }

    int16_t Counter() const { return m_count; }
    bool UnRead() const { return m_unread; }

    // The alerts in order of addition.
    const QStringList& entries() const { return m_entries; }
    // The log as one text: every alert followed by a line feed and a
    // carriage return, in that order.
    QString Text() const;

private:
    QStringList m_entries;
    int16_t m_count = 0;
    bool m_unread = false;
};

// The alert button: "Alertas (n)", in bold while alerts are unread.
struct AlertButtonState {
    QString caption;
    bool bold = false;
};
AlertButtonState AlertButton(const AlertLog& log, const TranslateFn& translate);
