/*
 * Builds a page that lists the models and passes the chosen name to ModelChoice, which carries out
 * the switch. The constructor creates the widgets and then fills them through LoadText(). Each
 * show selects the current model again and checks through onActivated() whether a change is
 * allowed.
 */
#include "shell/model_choice_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ModelChoiceDialog::ModelChoiceDialog(ModelChoice& choice, QWidget* parent)
    : QWidget(parent), m_choice(choice)
{
    setObjectName(QStringLiteral("TargetSelect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(16);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("LabelNotice"));
    m_notice->setWordWrap(true);
    layout->addWidget(m_notice);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboTarget"));
    m_combo->setMaximumWidth(240);
    layout->addWidget(m_combo);

    m_change = new QPushButton(this);
    m_change->setObjectName(QStringLiteral("CommandChange"));
    m_change->setMaximumWidth(120);
    layout->addWidget(m_change);

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("LabelWarning"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    m_warning->hide();
    layout->addWidget(m_warning);
    layout->addStretch(1);

    connect(m_change, &QPushButton::clicked, this, &ModelChoiceDialog::change);
    // Runs last because it writes into the labels, combo and button created above.
    LoadText();
}

void ModelChoiceDialog::LoadText()
{
    const ModelChoice::Texts texts = m_choice.texts();
    m_notice->setText(texts.notice);
    m_warning->setText(texts.warning);
    m_change->setText(texts.change);

    // Emptying the list first keeps a repeated call from adding every name twice.
    m_combo->clear();
    m_combo->addItems(ModelChoice::names());
    m_combo->setCurrentIndex(m_choice.initialSelection());
}

void ModelChoiceDialog::onActivated()
{
    const bool allowed = m_choice.changeAllowed();
    // Warning and button are set from one result, so the warning shows exactly when the button is
    // disabled.
    m_warning->setVisible(!allowed);
    m_change->setEnabled(allowed);
}

void ModelChoiceDialog::showEvent(QShowEvent* event)
{
    // A row picked but never applied is dropped here, since each show selects the current model
    // again.
    QWidget::showEvent(event);
    // The list names the model the caption and the tree show.
    m_combo->setCurrentIndex(m_choice.currentSelection());
    onActivated();
}

void ModelChoiceDialog::change()
{
    m_choice.change(m_combo->currentText());
}
