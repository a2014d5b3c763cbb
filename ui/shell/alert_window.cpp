/*
 * Shows alerts in a read-only text box and keeps them in an AlertLog beside it. Add and Clear
 * change both together so that the text and the log agree, and activating the window marks the log
 * as read.
 */
#include "alert_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AlertWindow::AlertWindow(const TranslateFn& translate, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // Without a translator the identity function stands in, so tr can be called below and the
    // captions stay in Spanish.
    const TranslateFn tr = translate ? translate : TranslateFn(IdentityTranslate);
    setWindowTitle(QStringLiteral("Alertas"));
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_close = new QPushButton(tr(QStringLiteral("Cerrar")), this);
    m_delete = new QPushButton(tr(QStringLiteral("Borrar")), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_delete);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_delete, &QPushButton::clicked, this, &AlertWindow::Clear);
}

void AlertWindow::Add(const QString& text, bool showMe)
{
    m_log.Add(text);
    m_text->appendPlainText(text);
    if (showMe)
        showWindow();
}

void AlertWindow::Clear()
{
    m_log.Clear();
    m_text->clear();
}

void AlertWindow::showWindow()
{
    show();
    // A window that is already visible may lie behind others, where show alone would not bring it
    // forward.
    raise();
    activateWindow();
}

bool AlertWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_log.MarkRead();
    return QWidget::event(event);
}
