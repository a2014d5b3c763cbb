/*
 * Asks for the device password and hands it over once. onAccept() checks the entry and keeps a
 * copy in m_password, done() empties the field on every way out, and takePassword() then moves the
 * copy to the caller. askDevicePassword() runs these steps in order and returns nullopt when the
 * dialog is not accepted.
 */
#include "password_dialog.h"

#include "shell/device_password.h"
#include "shell/title_width.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

PasswordDialog::PasswordDialog(const TranslateFn& translate, const QString& warningTitle, QWidget* parent)
    : QDialog(parent)
    , m_warningTitle(warningTitle)
{
    // Without a translate function the Spanish texts are shown as they stand.
    const TranslateFn tr = translate ? translate : TranslateFn(IdentityTranslate);
    setWindowTitle(tr(QStringLiteral("Clave de acceso")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_prompt = new QLabel(tr(QStringLiteral("Introduzca la clave de acceso:")), this);
    m_entry = new QLineEdit(this);
    m_entry->setMaxLength(DevicePasswordMaxLength);
    m_entry->setEchoMode(QLineEdit::Password);
    m_entry->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    m_accept = new QPushButton(tr(QStringLiteral("Aceptar")), this);
    m_cancel = new QPushButton(tr(QStringLiteral("Cancelar")), this);
    // Enter in the entry field presses this button.
    m_accept->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(this);

    m_warn = [this](const QString& title, const QString& text) {
        ExecMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    };
    connect(m_accept, &QPushButton::clicked, this, &PasswordDialog::onAccept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> PasswordDialog::takePassword()
{
    // Moving from an optional leaves it holding a moved-from value, so the reset is needed for a
    // second call to return nullopt.
    std::optional<QString> password = std::move(m_password);
    m_password.reset();
    return password;
}

void PasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each show starts with an empty field that has the focus.
    m_entry->clear();
    m_entry->setFocus();
    QApplication::beep();
}

void PasswordDialog::done(int result)
{
    // QDialog's accept() and reject() both end here. Any result but Accepted also drops a password
    // kept from an earlier run, so takePassword() cannot return it.
    if (result != QDialog::Accepted)
        m_password.reset();
    m_entry->clear();
    QDialog::done(result);
}

void PasswordDialog::onAccept()
{
    const QString text = m_entry->text();
    if (!IsDevicePasswordNumeric(text)) {
        if (m_warn)
            m_warn(m_warningTitle, DevicePasswordNotNumericText());
        return;  // the entry stays as typed for the user to correct
    }
    // The copy must be made before accept(), because done() clears the entry field on the way out.
    m_password = text;
    accept();
}

std::optional<QString> askDevicePassword(QWidget* parent, const TranslateFn& translate, const QString& warningTitle)
{
    PasswordDialog dialog(translate, warningTitle, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is still alive here, and the password is moved out before it is destroyed on
    // return.
    return dialog.takePassword();
}
