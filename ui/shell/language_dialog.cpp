/*
 * Fills a combo box with the languages offered and writes the chosen one back to the Lang object
 * it was given. Combo rows and m_choices keep the same order, so a row index is also an index into
 * the list. Only accept() writes the choice, so rejecting the dialog leaves LangSel as it was.
 */
#include "shell/language_dialog.h"

#include "shell/main_window.h"
#include "shell/title_width.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

LanguageDialog::LanguageDialog(Lang& lang, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_choices(lang.Languages())
{
    setWindowTitle(QStringLiteral("Select Language"));
    setWindowIcon(ProgramIcon());

    auto* layout = new QVBoxLayout(this);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboLang"));
    for (const LanguageChoice& choice : m_choices)
        m_combo->addItem(choice.name);
    if (m_combo->count() > 0)
        m_combo->setCurrentIndex(0);
    layout->addWidget(m_combo);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this connection still runs the override below, which stores
    // the choice before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    KeepTitleWhole(this);
}

void LanguageDialog::accept()
{
    // The row only finds the entry; its number is what gets stored. An empty combo gives -1, which
    // selects 0.
    const int entry = m_combo->currentIndex();
    // With no language listed (no language file) the texts stay Spanish.
    m_lang.LangSel = entry >= 0 && entry < m_choices.size() ? m_choices[entry].number : int16_t(0);
    QDialog::accept();
}

void AskUser(Lang& lang, QWidget* parent)
{
    LanguageDialog dialog(lang, parent);
    dialog.exec();
}
