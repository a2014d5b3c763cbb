#pragma once

#include "shell/prompts.h"

class QWidget;

// The prompts as message boxes over the main window.
class MessagePrompts : public UserPrompts {
public:
    explicit MessagePrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    // The password dialog is not built yet: this answers as if cancelled.
    std::optional<QString> askPassword() override { return std::nullopt; }

private:
    QWidget* m_parent;
};
