/*
 * Shows one totalizer's count and passes on a new one typed by the user; the exchange itself
 * belongs to m_session, and only the widgets are handled here. The session reports back through
 * two callbacks: status text goes to LabelEstado, and busy on or off goes to setWorking, which
 * locks the controls and the closing. SetIndex has to run before the dialog is shown to the user,
 * since it picks the totalizer and fills in the current value.
 */
#include "channels/set_total_dialog.h"

#include "shell/main_window.h"
#include "shell/title_width.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SetTotalDialog::SetTotalDialog(Comms& comms, DeviceState& device, UserPrompts& prompts, const TranslateFn& translate,
                               const QString& title, QWidget* parent)
    : QDialog(parent), m_session(comms, device, prompts, translate), m_title(title)
{
    auto tr = [&](const char* text) { return TranslateWith(translate, QString::fromUtf8(text)); };
    setWindowTitle(tr("Introduzca el nuevo valor"));
    setObjectName(QStringLiteral("SetTotal"));
    setWindowIcon(ProgramIcon());

    LabelPreValue = new QLabel(this);
    TextNew = new QLineEdit(this);
    TextNew->setAccessibleName(tr("Nuevo valor:"));
    LabelEstado = new QLabel(this);
    OKButton = new QPushButton(tr("Actualizar"), this);
    CancelButton = new QPushButton(tr("Salir"), this);
    // Buttons in a QDialog are auto-default, so without these two calls Enter in the number box
    // would click one of them.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Valor actual:"), this), 0, 0);
    grid->addWidget(LabelPreValue, 0, 1);
    grid->addWidget(new QLabel(tr("Nuevo valor:"), this), 1, 0);
    grid->addWidget(TextNew, 1, 1);
    grid->addWidget(LabelEstado, 2, 0, 1, 2);
    grid->addWidget(OKButton, 3, 0);
    grid->addWidget(CancelButton, 3, 1);

    m_session.onStatus = [this](const QString& status) { LabelEstado->setText(status); };
    m_session.onBusy = [this](bool on) { setWorking(on); };
    KeepTitleWhole(this);
    connect(OKButton, &QPushButton::clicked, this, &SetTotalDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SetTotalDialog::SetIndex(int16_t index)
{
    m_session.setIndex(index);
    m_session.open();
    LabelPreValue->setText(m_session.countText());
}

void SetTotalDialog::OKButton_Click()
{
    m_session.write(TextNew->text(), m_title);
    // Taken from the session, not from the typed text, so the label shows the session's count
    // whatever became of the write.
    LabelPreValue->setText(m_session.countText());
}

void SetTotalDialog::setWorking(bool working)
{
    // The link keeps the window's events running while it waits: no second
    // request and no closing until the device has answered.
    for (QWidget* w : {static_cast<QWidget*>(TextNew), static_cast<QWidget*>(OKButton),
                       static_cast<QWidget*>(CancelButton)})
        w->setEnabled(!working);
    m_closingBlocked = working;
}

void SetTotalDialog::reject()
{
    // Escape and the frame's close button arrive here as well as Salir: QDialog's close event
    // calls reject() and is ignored while the dialog stays visible.
    if (!m_closingBlocked)
        QDialog::reject();
}
