#pragma once

#include "shell/main_window.h"
#include "shell/message_prompts.h"
#include "shell/model_choice.h"
#include "shell/startup.h"

#include <memory>

class ModelChoiceDialog;

// The program's shell put together: the main window, the message-box
// prompts, the start-up and exit sequence and the model choice.
//
// The hooks of core() that belong to the main window are wired here
// (tree rebuild, caption, language question, model choice). The others
// (clearing and creating the pages, restoring the command-line file, the
// hub, the hub's mask list and port) are left for the pages to fill in
// before start().
class ApplicationShell {
public:
    // prompts: the prompts to use; the message boxes when null.
    ApplicationShell(SettingsStore& settings, Lang& lang, ModelState& model, DeviceState& device,
                     UserPrompts* prompts = nullptr);
    ~ApplicationShell();

    AppShell& core() { return m_shell; }
    MainWindow& window() { return m_window; }
    ModelChoice& modelChoice() { return m_choice; }
    // The model choice window; null until start-up has shown it.
    ModelChoiceDialog* modelChoiceDialog() const { return m_choiceDialog; }

    // Shows the model choice at the top-left corner of the client area,
    // creating it on first use (the tree's root node shows it again).
    void showModelChoice();

    // The start-up sequence; the window is shown by the caller afterwards.
    void start(const QString& commandLine);

private:
    MessagePrompts m_messagePrompts;
    AppShell m_shell;
    ModelChoice m_choice;
    MainWindow m_window;
    ModelChoiceDialog* m_choiceDialog = nullptr;
};
