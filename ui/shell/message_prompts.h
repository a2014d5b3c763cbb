#pragma once

#include "shell/prompts.h"
#include "shell/translate_fn.h"

#include <functional>

class QWidget;

// The prompts as message boxes over the main window.
class MessagePrompts : public UserPrompts {
public:
    explicit MessagePrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void message(const QString& title, const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    // The device password dialog, its warnings titled with the model name.
    std::optional<QString> askPassword() override;
    void setPasswordContext(TranslateFn translate, std::function<QString()> title)
    {
        m_translate = std::move(translate);
        m_title = std::move(title);
    }

private:
    QWidget* m_parent;
    TranslateFn m_translate;
    std::function<QString()> m_title;
};
