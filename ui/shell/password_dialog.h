#pragma once

#include "shell/translate_fn.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a locked datalogger's access key: a masked entry of at most four
// characters, accepted only when it is a number. The key is handed over once
// (takePassword) and the entry is emptied whenever the dialog closes.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    using WarningFn = std::function<void(const QString& title, const QString& text)>;

    // warningTitle: the title of the box that refuses a non-numeric key
    // (the selected model's name).
    PasswordDialog(const TranslateFn& translate, const QString& warningTitle, QWidget* parent = nullptr);

    // Replaces the warning message box (tests record it instead).
    void setWarningHandler(WarningFn handler) { m_warn = std::move(handler); }

    QLineEdit* entry() const { return m_entry; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The accepted key; empty after a cancel or a close by the frame. The
    // dialog forgets the key once it has been taken.
    std::optional<QString> takePassword();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void onAccept();

    QString m_warningTitle;
    WarningFn m_warn;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_entry = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    std::optional<QString> m_password;
};

// Shows the dialog modally and returns the key typed, or nothing when the
// user cancelled or closed the dialog.
std::optional<QString> askDevicePassword(QWidget* parent, const TranslateFn& translate, const QString& warningTitle);
