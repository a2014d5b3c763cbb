/*
 * Collects alert texts with a count and an unread mark, and derives the alert button's caption and
 * weight from them.
 */
#include "shell/alert_log.h"

#include <limits>

void AlertLog::Add(const QString& text)
{
    // The text is stored even once the count has stopped at 32767, so the list can then be longer
    // than Counter() says.
    m_entries << text;
    // The count is 16-bit; it stops at its largest value instead of wrapping.
    if (m_count < std::numeric_limits<int16_t>::max())
        ++m_count;
    m_unread = true;
}

void AlertLog::Clear()
{
    m_entries.clear();
    m_count = 0;
    m_unread = false;
}

QString AlertLog::Text() const
{
    QString text;
    for (const QString& entry : m_entries)
        text += entry + QLatin1Char('\n') + QLatin1Char('\r');
    return text;
}

AlertButtonState AlertButton(const AlertLog& log, const TranslateFn& translate)
{
    const QString word = QStringLiteral("Alertas");
    AlertButtonState state;
    // An empty translate function leaves the word untranslated; calling it would throw.
    state.caption = (translate ? translate(word) : word) + QStringLiteral(" (") + QString::number(log.Counter())
                    + QLatin1Char(')');
    state.bold = log.UnRead();
    return state;
}
