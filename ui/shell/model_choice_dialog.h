#pragma once

#include "shell/model_choice.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The model choice ("TargetSelect"): a borderless child window of the main
// window with the model list and the button that switches the model.
class ModelChoiceDialog : public QWidget {
    Q_OBJECT
public:
    explicit ModelChoiceDialog(ModelChoice& choice, QWidget* parent = nullptr);

    // Captions, list and the selection from the stored "Target"; runs once,
    // when the window is created.
    void LoadText();

    // Follows the link state: with a link open, opening or closing the
    // warning shows and the button is disabled. Runs whenever the window
    // becomes the active one and whenever the window's lock changes.
    void onActivated();

    QComboBox* comboTarget() const { return m_combo; }
    QPushButton* commandChange() const { return m_change; }
    QLabel* labelWarning() const { return m_warning; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void change();

    ModelChoice& m_choice;
    QLabel* m_notice = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_change = nullptr;
};
