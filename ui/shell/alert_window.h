#pragma once

#include "shell/alert_log.h"
#include "shell/translate_fn.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// "Alertas": the alerts of the current link in a window of their own. One
// instance for the whole run; closing it only hides it and keeps the log.
class AlertWindow : public QWidget {
    Q_OBJECT
public:
    explicit AlertWindow(const TranslateFn& translate, QWidget* parent = nullptr);

    // Appends an alert; shows the window (modeless) when showMe is true.
    void Add(const QString& text, bool showMe);
    // Empties the log, count 0, nothing unread.
    void Clear();
    int16_t Counter() const { return m_log.Counter(); }
    bool UnRead() const { return m_log.UnRead(); }
    const AlertLog& log() const { return m_log; }

    // Shows the window modeless and brings it to the front (the alert button).
    void showWindow();

    QPlainTextEdit* textBox() const { return m_text; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    bool event(QEvent* event) override;

private:
    AlertLog m_log;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_delete = nullptr;
};
