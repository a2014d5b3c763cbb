#pragma once

#include "shell/config_page.h"

class ApplicationShell;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the single-form settings pages share: the heading "Titulo" with the
// help button beside it, a column for the page's frames, captions through
// the translation table, and the help page of the page's topic.
class SettingsPage : public ConfigPage {
    Q_OBJECT
public:
    QLabel* Titulo = nullptr;
    QPushButton* Help = nullptr;

protected:
    SettingsPage(ApplicationShell& shell, const char* helpTopic, QWidget* parent = nullptr);

    // The column below the heading; the page adds its frames to it.
    QVBoxLayout* body() const { return m_body; }
    QString translate(const char* spanish) const;
    ApplicationShell& shell() const { return m_shell; }

    // A text box of the page: object name, typing limit (0: none) and the
    // translated caption of its field as its accessible name, so an upload
    // or a save can name it when it is painted red.
    QLineEdit* textBox(const char* name, int maxLength, const char* caption);
    // Shows a stored text in such a box whole: a longer text than the user
    // may type (from a file or the device) widens the limit rather than
    // being cut, so that showing a value never changes it.
    static void showText(QLineEdit* box, const QString& text);

private:
    ApplicationShell& m_shell;
    QVBoxLayout* m_body = nullptr;
};
