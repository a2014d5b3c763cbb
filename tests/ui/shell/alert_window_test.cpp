/*
 * Takes one alert window through a whole life, each step building on the last, so the text checked
 * after the reopening still holds the lines added before the close.
 */
#include "shell/alert_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(AlertWindow, AddsQuietlyReadsOnActivationAndClears)
{
    // The brackets tell a caption that went through the translator from one that did not; the
    // title is expected without them.
    AlertWindow w([](const QString& s) { return QStringLiteral("[") + s + QStringLiteral("]"); });
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Alertas"));
    EXPECT_EQ(w.closeButton()->text(), QStringLiteral("[Cerrar]"));
    EXPECT_EQ(w.deleteButton()->text(), QStringLiteral("[Borrar]"));

    w.Add(QStringLiteral("uno"), false);
    w.Add(QStringLiteral("dos"), false);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.Counter(), 2);
    EXPECT_TRUE(w.UnRead());

    w.showWindow();
    // Sent by hand, so that marking as read does not depend on the desktop giving the window
    // focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_FALSE(w.UnRead());
    EXPECT_EQ(w.Counter(), 2);

    w.closeButton()->click();
    EXPECT_FALSE(w.isVisible());
    w.Add(QStringLiteral("tres"), false);
    EXPECT_EQ(w.Counter(), 3);
    EXPECT_TRUE(w.UnRead());
    EXPECT_EQ(w.textBox()->toPlainText(), QStringLiteral("uno\ndos\ntres"));

    w.Add(QStringLiteral("cuatro"), true);
    EXPECT_TRUE(w.isVisible());

    w.deleteButton()->click();
    EXPECT_EQ(w.Counter(), 0);
    EXPECT_FALSE(w.UnRead());
    EXPECT_TRUE(w.textBox()->toPlainText().isEmpty());
}
