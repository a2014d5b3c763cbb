/*
 * Lets the user send a new count to one expansion channel and shows how each request went. The
 * first showing queues Form_Load, which fills the captions and reads the counts; each press of
 * OKButton then checks the typed text, writes it to channel m_index and reads the counts again.
 * m_loaded holds the automatic load to one run, and m_working marks the time a request is out.
 * SetIndex has to come before the first write, because m_index starts at 0 and would address
 * channel 0.
 */
#include "expansion/exp_set_total_dialog.h"

#include "channels/set_total.h"
#include "link/comms.h"
#include "link/device_requests.h"
#include "shell/device_state.h"
#include "shell/main_window.h"
#include "shell/title_width.h"
#include "shell/prompts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

ExpSetTotalDialog::ExpSetTotalDialog(Comms& comms, DeviceState& device, UserPrompts& prompts, TranslateFn translate,
                                     QString modelName, QWidget* parent)
    : QDialog(parent), m_comms(comms), m_device(device), m_prompts(prompts), m_translate(std::move(translate)),
      m_modelName(std::move(modelName))
{
    setObjectName(QStringLiteral("ExpSetTotal"));
    setWindowIcon(ProgramIcon());
    LabelActual = new QLabel(this);
    LabelPreValue = new QLabel(this);
    LabelNuevo = new QLabel(this);
    TextNew = new QLineEdit(this);
    LabelEstado = new QLabel(this);
    OKButton = new QPushButton(this);
    CancelButton = new QPushButton(this);
    // A QPushButton inside a QDialog is auto-default, so Enter in TextNew would press one of them.
    // With both off, typing Enter neither writes to the device nor leaves the dialog.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(LabelActual, 0, 0);
    layout->addWidget(LabelPreValue, 0, 1);
    layout->addWidget(LabelNuevo, 1, 0);
    layout->addWidget(TextNew, 1, 1);
    layout->addWidget(LabelEstado, 2, 0, 1, 2);
    layout->addWidget(OKButton, 3, 0);
    layout->addWidget(CancelButton, 3, 1);

    // The title is set by Form_Load; the width follows it then.
    KeepTitleWhole(this);
    connect(OKButton, &QPushButton::clicked, this, &ExpSetTotalDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &ExpSetTotalDialog::reject);
}

QString ExpSetTotalDialog::translated(const char* spanish) const
{
    // Latin-1 decoding fits because the captions in this dialog are plain ASCII; an accented UTF-8
    // literal would come out as two wrong characters.
    return TranslateWith(m_translate, QString::fromLatin1(spanish));
}

void ExpSetTotalDialog::showEvent(QShowEvent* event)
{
    // The zero timer lets the showing finish before Form_Load starts its device request. The flag
    // is tested again inside because Form_Load may have run directly, or from an earlier timer, in
    // between.
    QDialog::showEvent(event);
    if (!m_loaded)
        QTimer::singleShot(0, this, [this] {
            if (!m_loaded)
                Form_Load();
        });
}

// The dialog does not close while a request waits for its answer.
void ExpSetTotalDialog::closeEvent(QCloseEvent* event)
{
    if (m_working)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ExpSetTotalDialog::reject()
{
    // Escape and CancelButton arrive here without passing through closeEvent, so the guard is
    // needed in both places.
    if (!m_working)
        QDialog::reject();
}

void ExpSetTotalDialog::setWorking(bool working)
{
    m_working = working;
    for (QWidget* control : {static_cast<QWidget*>(TextNew), static_cast<QWidget*>(OKButton),
                             static_cast<QWidget*>(CancelButton)})
        control->setEnabled(!working);
}

void ExpSetTotalDialog::Form_Load()
{
    // Set before the read, so that a queued timer firing during the request does not start a
    // second load.
    m_loaded = true;
    setWindowTitle(translated("Introduzca el nuevo valor"));
    OKButton->setText(translated("Actualizar"));
    CancelButton->setText(translated("Salir"));
    LabelActual->setText(translated("Valor actual:"));
    LabelNuevo->setText(translated("Nuevo valor:"));
    TextNew->setAccessibleName(LabelNuevo->text());
    // Without a connection the controls stay enabled and the load counts as done: connecting later
    // does not trigger the read.
    if (!m_device.ConnectionActive) {
        LabelEstado->setText(translated("Sin comunicacion"));
        return;
    }
    setWorking(true);
    LabelEstado->setText(translated("Actualizando..."));
    ReadTotalCount(m_comms);
    LabelEstado->setText(translated("Preparado"));
    setWorking(false);
}

void ExpSetTotalDialog::OKButton_Click()
{
    if (m_working)
        return;
    // The same check as the totalizer dialog's: nothing goes out for a
    // value the device's counter cannot take, and the message says why.
    const std::optional<int32_t> count =
        CheckNewCount(TextNew->text(), m_device.ConnectionActive, m_prompts, m_translate, m_modelName);
    // A refused value ends the click with TextNew and LabelEstado untouched, so the text can be
    // corrected and sent again.
    if (!count)
        return;
    setWorking(true);
    LabelEstado->setText(translated("Escribiendo..."));
    // The outcome is shown before the counts are read again and is not replaced afterwards, so
    // "Ok" or "Error!" stays visible until the next write. The second read runs after a failed
    // write too.
    const bool written = SetExpValue(m_comms, m_index, *count);
    LabelEstado->setText(written ? translated("Ok") : translated("Error!"));
    ReadTotalCount(m_comms);
    setWorking(false);
}
