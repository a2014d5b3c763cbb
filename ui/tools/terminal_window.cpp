/*
 * Shows what arrives on the link as a growing trace and sends typed commands, raw frames, command
 * files and the trace switch. Received text collects in m_trace, which is the source for both the
 * display and the saved file. Single requests go through send, which claims the link for one
 * transmission; a command file has its own routine, and m_sendingFile keeps reading and other
 * sends away meanwhile. Switching the trace on entering or leaving the window cannot always happen
 * at once, so it is kept in m_traceOwed and tried again from the event loop until it is sent or no
 * connection is left.
 */
#include "tools/terminal_window.h"

#include "link/comms.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "tools/tool_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kReadMs = 100;
// Pause before an owed trace switch is tried again while a refresh or the
// hub's tick holds the link.
constexpr int kTraceRetryMs = 100;
// Bytes taken from the port per tick at most (ten times what a 9600-baud
// line carries in one tick): a tick's work stays small.
constexpr qint64 kReadPerTick = 1024;

// Filters of the file dialogs, written as "caption|pattern|caption|pattern".
QString DialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Only the captions are kept, because Qt reads the pattern from their brackets: "txt file
    // (*.txt)|*.txt" gives "txt file (*.txt)". A last caption without a pattern is skipped.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TerminalWindow::TerminalWindow(Comms& comms, UserPrompts& prompts, TranslateFn translate, QWidget* parent)
    : QWidget(parent), m_comms(comms), m_prompts(prompts), m_translate(std::move(translate))
{
    setObjectName(QStringLiteral("Terminal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargins);
    TextWin = new QPlainTextEdit(this);
    TextWin->setReadOnly(true);
    TextWin->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TextWin->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(TextWin, 1);

    EnviarFrame = new QGroupBox(QStringLiteral("Enviar"), this);
    auto* send = new QGridLayout(EnviarFrame);
    TextComando = new QLineEdit(EnviarFrame);
    EnviarBut = new QPushButton(QStringLiteral("Enviar comando"), EnviarFrame);
    TextTrama = new QLineEdit(EnviarFrame);
    TramaBut = new QPushButton(QStringLiteral("Enviar trama"), EnviarFrame);
    send->addWidget(TextComando, 0, 0);
    send->addWidget(EnviarBut, 0, 1);
    send->addWidget(TextTrama, 1, 0);
    send->addWidget(TramaBut, 1, 1);
    send->setColumnStretch(0, 1);
    layout->addWidget(EnviarFrame);

    auto* row = new QHBoxLayout;
    FileBut = new QPushButton(QStringLiteral("Enviar archivo"), this);
    SaveBut = new QPushButton(QStringLiteral("Salvar"), this);
    BorrarBut = new QPushButton(QStringLiteral("Borrar"), this);
    CheckTrace = new QCheckBox(QStringLiteral("Habilitar Trazas"), this);
    row->addWidget(FileBut);
    row->addWidget(SaveBut);
    row->addWidget(BorrarBut);
    row->addWidget(CheckTrace);
    row->addStretch(1);
    layout->addLayout(row);
    PBar = NewTransferBar(this);
    PBar->setTextVisible(false);
    layout->addWidget(PBar);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kReadMs);
    connect(Timer1, &QTimer::timeout, this, &TerminalWindow::Timer1_Timer);
    m_traceRetry = new QTimer(this);
    // One shot for each start: sendOwedTrace decides after every attempt whether another is
    // needed, so no timer keeps running when nothing is owed.
    m_traceRetry->setSingleShot(true);
    connect(m_traceRetry, &QTimer::timeout, this, &TerminalWindow::sendOwedTrace);
    connect(EnviarBut, &QPushButton::clicked, this, &TerminalWindow::EnviarBut_Click);
    connect(TramaBut, &QPushButton::clicked, this, &TerminalWindow::TramaBut_Click);
    connect(FileBut, &QPushButton::clicked, this, &TerminalWindow::FileBut_Click);
    connect(SaveBut, &QPushButton::clicked, this, &TerminalWindow::SaveBut_Click);
    connect(BorrarBut, &QPushButton::clicked, this, &TerminalWindow::BorrarBut_Click);
    // Connected to clicked, which setChecked does not emit, so CheckTrace_Click can put the box
    // back without calling itself.
    connect(CheckTrace, &QCheckBox::clicked, this, &TerminalWindow::CheckTrace_Click);

    askOpenPath = OpenFileDialog(this);
    // With this option the dialog does not ask before an existing file is chosen, and
    // SaveBut_Click then replaces that file.
    askSavePath = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, QString(), QString(), filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    LoadText();
}

QString TerminalWindow::text(const char* spanish) const
{
    return TranslateWith(m_translate, QString::fromUtf8(spanish));
}

void TerminalWindow::message(const QString& text)
{
    m_prompts.message(m_comms.model().CurrentModelName, text);
}

// The accessible names of the two input fields are copied from their buttons, so each button must
// be translated first.
void TerminalWindow::LoadText()
{
    BorrarBut->setText(text("Borrar"));
    EnviarBut->setText(text("Enviar comando"));
    TextComando->setAccessibleName(EnviarBut->text());
    EnviarFrame->setTitle(text("Enviar"));
    FileBut->setText(text("Enviar archivo"));
    SaveBut->setText(text("Salvar"));
    TramaBut->setText(text("Enviar trama"));
    TextTrama->setAccessibleName(TramaBut->text());
    CheckTrace->setText(text("Habilitar Trazas"));
}

// Returns false when nothing was sent, either because the window may not use the link or because
// another exchange holds it. Callers that want to stay silent in the first case test linkFree
// themselves before calling.
bool TerminalWindow::send(const QString& request)
{
    if (!linkFree())
        return false;
    // Claims the link until the method returns, on every path. The claim fails when the link is
    // already taken, and then TxSer must not be called.
    CommsBusyScope busy(m_comms);
    if (!busy)
        return false;
    m_comms.TxSer(request, 0);
    return true;
}

void TerminalWindow::switchTrace(bool on)
{
    // Activation may come inside another notification (a window shown or
    // hidden while the lock changes): the switch goes from the event loop.
    m_traceOwed = on;
    m_traceRetry->start(0);
}

void TerminalWindow::sendOwedTrace()
{
    // A command file sends it when it ends; the lock's end calls again.
    if (!m_traceOwed || m_sendingFile || !linkFree())
        return;
    // No link: there is no device to switch.
    if (!m_comms.device().ConnectionActive) {
        // Dropped and not kept, so that an old switch is not sent to a device connected later.
        m_traceOwed.reset();
        return;
    }
    // An empty hubWorking callback counts as a hub at rest.
    const bool working = hubWorking && hubWorking();
    if (working || m_comms.CommsBusy()) {
        m_traceRetry->start(kTraceRetryMs);
        return;
    }
    // Forgotten before the send: the lock changes the send itself causes
    // find nothing owed.
    const bool on = *m_traceOwed;
    m_traceOwed.reset();
    // The link can still be taken between the test above and this call. The switch is then owed
    // again and tried after the pause, so it is not lost.
    if (!send(TraceSwitch(on))) {
        m_traceOwed = on;
        m_traceRetry->start(kTraceRetryMs);
    }
}

// The box keeps its tick while the window is left, so a ticked box asks for the trace again here.
// An unticked box sends nothing, and a switch-off still owed from the last leaving stays owed.
void TerminalWindow::Form_Activate()
{
    m_active = true;
    LoadText();
    if (CheckTrace->isChecked())
        switchTrace(true);
    Timer1->start();
}

// Stops reading but leaves CheckTrace as it is, for Form_Activate to restore the trace by it. The
// switch-off is requested even when the box is unticked.
void TerminalWindow::Form_Deactivate()
{
    m_active = false;
    Timer1->stop();
    // The device's trace goes off whenever the terminal is left; while a
    // command file or the window's lock holds the link it goes off once the
    // link is free.
    switchTrace(false);
}

// Besides the buttons, this wakes an owed switch: sendOwedTrace gives up without a retry while the
// lock holds and relies on this call.
void TerminalWindow::lockChanged()
{
    showSendControlsEnabled();
    if (m_traceOwed)
        m_traceRetry->start(0);
}

// Reads only while nobody else is waiting for bytes; taking them during an exchange would steal
// its answer. Bytes beyond the limit of one tick are left for the next.
void TerminalWindow::Timer1_Timer()
{
    // While the link opens or closes the port's bytes are the hub's.
    if (!m_active || m_sendingFile || !linkFree() || !m_comms.device().ConnectionActive || m_comms.CommsBusy())
        return;
    const QString received = TakeReceived(m_comms, kReadPerTick);
    if (received.isEmpty())
        return;
    AppendTrace(m_trace, received);
    showTrace();
}

void TerminalWindow::showTrace()
{
    // AppendTrace works on the stored text, so the whole display is replaced. That moves the view
    // to the top, hence the scroll to the newest line afterwards.
    TextWin->setPlainText(m_trace);
    TextWin->verticalScrollBar()->setValue(TextWin->verticalScrollBar()->maximum());
}

// A held lock is passed over in silence, because the buttons already rest then; a link that is
// merely busy gets a message. The typed text stays in the field for another try.
void TerminalWindow::EnviarBut_Click()
{
    if (TextComando->text().isEmpty() || !linkFree())
        return;
    if (!send(ConsoleCommand(TextComando->text())))
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
}

// Sends the text just as typed, while EnviarBut_Click passes its text through ConsoleCommand. The
// frame is therefore checked first, and a faulty one is reported without touching the link.
void TerminalWindow::TramaBut_Click()
{
    const QString typed = TextTrama->text();
    if (typed.isEmpty() || !linkFree())
        return;
    switch (CheckTypedFrame(typed)) {
    case TypedFrameFault::NoFrameStart:
        message(text("La trama debe empezar por #: no se ha enviado nada"));
        return;
    case TypedFrameFault::NoBody:
        message(text("La trama debe tener al menos un caracter tras el primero"));
        return;
    case TypedFrameFault::None:
        break;
    }
    if (!send(typed))
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
}

void TerminalWindow::CheckTrace_Click()
{
    // Not sent: the box keeps showing what the device was last told; while
    // the window's lock holds without a word.
    const bool free = linkFree();
    // The box already shows the new state when clicked arrives, so isChecked is what the user
    // asked for.
    if (free && send(TraceSwitch(CheckTrace->isChecked()))) {
        // What the user asked for now replaces a switch still owed.
        m_traceOwed.reset();
        return;
    }
    // Undoes the click, since the device was not told.
    CheckTrace->setChecked(!CheckTrace->isChecked());
    if (free)
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
}

// Both copies must go: with m_trace kept, the next received text would bring the old lines back.
void TerminalWindow::BorrarBut_Click()
{
    m_trace.clear();
    TextWin->clear();
}

// Depends on m_sendingFile and the lock, so it must be called after either changes. Saving and
// clearing stay possible, as they do not use the link.
void TerminalWindow::showSendControlsEnabled()
{
    const bool enabled = !m_sendingFile && linkFree();
    for (QWidget* w : {static_cast<QWidget*>(EnviarBut), static_cast<QWidget*>(TramaBut),
                       static_cast<QWidget*>(FileBut), static_cast<QWidget*>(CheckTrace)})
        w->setEnabled(enabled);
}

// The file is read whole and closed before the transfer begins, so a read problem or a cancelled
// dialog leaves the window's state untouched. From then on m_sendingFile marks the transfer, and
// it is cleared before the outcome is reported.
void TerminalWindow::FileBut_Click()
{
    if (m_sendingFile || !linkFree())
        return;
    if (!m_comms.device().ConnectionActive) {
        message(text("No esta conectado"));
        return;
    }
    const QString path = askOpenPath(DialogFilter(text("txt file (*.txt)|*.txt|Todos los ficheros (*.*)|*.*")));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message(text("No se puede abrir el archivo") + QStringLiteral(": ") + path + QStringLiteral(" (")
                + file.errorString() + QLatin1Char(')'));
        return;
    }
    const QStringList commands = CommandFileCommands(file.readAll());
    file.close();
    // The dialog let events run: the link may have been taken meanwhile.
    if (!linkFree())
        return;

    // Must be set before the transfer: it stops Timer1_Timer from taking the answers and
    // sendOwedTrace from putting a switch between two commands.
    m_sendingFile = true;
    showSendControlsEnabled();
    // A range of 0 to 0 would make the bar a busy indicator, so a file without commands gets 0 to
    // 1.
    PBar->setRange(0, std::max<int>(1, commands.size()));
    PBar->setValue(0);
    const CommandFileResult result = SendCommandFile(
        m_comms, commands, [this](int done, int) { PBar->setValue(done); }, fileTimings);
    m_sendingFile = false;
    showSendControlsEnabled();
    // A window left during the transfer still owes its switch-off. The flag is already cleared
    // here, or sendOwedTrace would turn back at once.
    if (m_traceOwed)
        m_traceRetry->start(0);

    switch (result) {
    case CommandFileResult::Sent:
        m_prompts.message(QCoreApplication::applicationName(), QStringLiteral("Transmision con exito"));
        break;
    case CommandFileResult::Failed:
        m_prompts.message(QCoreApplication::applicationName(), QStringLiteral("Error de transmision, intentelo de nuevo"));
        break;
    case CommandFileResult::Busy:
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
        break;
    case CommandFileResult::NotConnected:
        message(text("No esta conectado"));
        break;
    case CommandFileResult::NoCommands:
        message(text("El archivo no contiene ninguna orden (lineas que empiezan por #): no se ha enviado nada"));
        break;
    }
}

// Writes the stored trace and not the text of the display.
void TerminalWindow::SaveBut_Click()
{
    const QString path = askSavePath(DialogFilter(text("Rich text file (*.rtf)|*.rtf|Todos los ficheros (*.*)|*.*")));
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an existing file as it was. The tests stop at the first failure, and
    // errorString then describes that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(TraceRtf(m_trace)) < 0 || !file.commit()) {
        message(text("No se pudo guardar el archivo") + QStringLiteral(": ") + path + QStringLiteral(" (")
                + file.errorString() + QLatin1Char(')'));
    }
}
