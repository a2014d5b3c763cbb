/*
 * Checks that an update can start, hands two files to a FirmwareLoader and turns its result into a
 * message. The dialog buttons only fill the two path fields; StarBut_Click reads the fields
 * themselves, so a typed path counts as much as a picked one. The conditions are tested in order,
 * ending with the busy link, before m_updating is set. From then until Send returns, m_updating
 * blocks a second start and disables the input controls, and the loader reports back through
 * callbacks into LabelInfo and PBar.
 */
#include "tools/firmware_window.h"

#include "link/comms.h"
#include "shell/config_page.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "tools/tool_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

QString DialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Captions stand at the even places. The test on i + 1 skips a last caption that has no
    // pattern after it.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(QStringLiteral(";;"));
}

} // namespace

FirmwareWindow::FirmwareWindow(Comms& comms, UserPrompts& prompts, TranslateFn translate,
                               std::function<int16_t()> language, QWidget* parent)
    : QWidget(parent), m_comms(comms), m_prompts(prompts), m_translate(std::move(translate)),
      m_language(std::move(language))
{
    setObjectName(QStringLiteral("Firm"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(PageMargins);
    Titulo = NewToolTitle(QString(), this);
    Help = new QPushButton(QStringLiteral("?"), this);
    Help->setFixedWidth(28);
    grid->addWidget(Titulo, 0, 0, 1, 2);
    grid->addWidget(Help, 0, 2, Qt::AlignRight);

    LabelFirm = new QLabel(this);
    FirmPath = new QLineEdit(this);
    FirmBut = new QPushButton(this);
    LabelLoader = new QLabel(this);
    LoaderPath = new QLineEdit(this);
    LoaderBut = new QPushButton(this);
    grid->addWidget(LabelFirm, 1, 0, 1, 3);
    grid->addWidget(FirmPath, 2, 0, 1, 2);
    grid->addWidget(FirmBut, 2, 2);
    grid->addWidget(LabelLoader, 3, 0, 1, 3);
    grid->addWidget(LoaderPath, 4, 0, 1, 2);
    grid->addWidget(LoaderBut, 4, 2);
    grid->setRowMinimumHeight(5, 16);

    StarBut = new QPushButton(this);
    StarBut->setMinimumWidth(120);
    grid->addWidget(StarBut, 6, 0, Qt::AlignLeft);
    LabelInfo = new QLabel(this);
    LabelInfo->setWordWrap(true);
    grid->addWidget(LabelInfo, 7, 0, 1, 3);
    PBar = NewTransferBar(this);
    grid->addWidget(PBar, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(9, 1);

    connect(FirmBut, &QPushButton::clicked, this, &FirmwareWindow::FirmBut_Click);
    connect(LoaderBut, &QPushButton::clicked, this, &FirmwareWindow::LoaderBut_Click);
    connect(StarBut, &QPushButton::clicked, this, &FirmwareWindow::StarBut_Click);
    connect(Help, &QPushButton::clicked, this, &FirmwareWindow::Help_Click);
    askOpenPath = OpenFileDialog(this);

    // LoadText leaves LabelInfo alone, so the first status is set here and a later change of
    // language does not wipe the status of an update.
    LoadText();
    LabelInfo->setText(text("Preparado"));
}

QString FirmwareWindow::text(const char* spanish) const
{
    return TranslateWith(m_translate, QString::fromUtf8(spanish));
}

void FirmwareWindow::message(const QString& text)
{
    m_prompts.message(m_comms.model().CurrentModelName, text);
}

// Can be called again to change the language. The accessible names are copied from the labels, so
// the labels must have their new text first.
void FirmwareWindow::LoadText()
{
    Titulo->setText(text("Actualizacion de firmware"));
    LabelFirm->setText(text("Ruta del archivo de firmware:"));
    LabelLoader->setText(text("Ruta del archivo RamStager:"));
    FirmPath->setAccessibleName(LabelFirm->text());
    LoaderPath->setAccessibleName(LabelLoader->text());
    FirmBut->setText(text("Buscar"));
    LoaderBut->setText(text("Buscar"));
    StarBut->setText(text("Iniciar"));
}

void FirmwareWindow::FirmBut_Click()
{
    const QString path = askOpenPath(DialogFilter(text("Intel hex file (*.hex)|*.hex|Todos los ficheros (*.*)|*.*")));
    // An empty path means the dialog was cancelled; the path chosen before stays.
    if (!path.isEmpty())
        FirmPath->setText(path);
}

void FirmwareWindow::LoaderBut_Click()
{
    const QString path = askOpenPath(DialogFilter(text("Intel hex file (*.hex)|*.hex|Todos los ficheros (*.*)|*.*")));
    if (!path.isEmpty())
        LoaderPath->setText(path);
}

void FirmwareWindow::Help_Click()
{
    // Without a language callback the help page is asked for in language 1.
    ShowHelpPage(QStringLiteral("Firmware"), m_language ? m_language() : 1, m_prompts, m_translate,
                 m_comms.model().CurrentModelName);
}

// The single place that derives the enabled state, from m_updating and the lock. The lock affects
// only the start button; the paths can still be edited while it holds.
void FirmwareWindow::showControlsEnabled()
{
    for (QWidget* w : {static_cast<QWidget*>(FirmBut), static_cast<QWidget*>(LoaderBut),
                       static_cast<QWidget*>(FirmPath), static_cast<QWidget*>(LoaderPath)})
        w->setEnabled(!m_updating);
    StarBut->setEnabled(!m_updating && DeviceRequestsAllowed(hubLock));
}

void FirmwareWindow::lockChanged()
{
    showControlsEnabled();
}

void FirmwareWindow::StarBut_Click()
{
    // Resting while the link opens or closes, or another exchange holds it.
    if (m_updating || !DeviceRequestsAllowed(hubLock))
        return;
    if (!m_comms.device().ConnectionActive) {
        message(text("Debe iniciar la comunicacion primero"));
        return;
    }
    // A loader path that NamesRamLoader rejects gets the same message as an empty field.
    if (FirmPath->text().isEmpty() || LoaderPath->text().isEmpty() || !NamesRamLoader(LoaderPath->text())) {
        message(text("Debe seleccionar la ruta de los dos archivos"));
        return;
    }
    QString error;
    // Both files are read before the link is used, so an unreadable file ends here with the
    // reader's own error text and nothing is sent.
    const std::optional<FirmwareFiles> files = ReadFirmwareFiles(FirmPath->text(), LoaderPath->text(), m_translate, &error);
    if (!files) {
        message(error);
        return;
    }
    if (m_comms.CommsBusy()) {
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
        return;
    }

    // Set before Send, so that a click handled while it runs returns at the first test of this
    // method.
    m_updating = true;
    showControlsEnabled();
    // The user stays on the loader until the update ends.
    if (holdNavigation)
        holdNavigation(true);
    // Qt keeps override cursors on a stack, so this call needs exactly one restoreOverrideCursor
    // after Send.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FirmwareLoader loader(m_comms);
    loader.timings = m_timings;
    loader.status = [this](const QString& status) { LabelInfo->setText(TranslateWith(m_translate, status)); };
    loader.progress = [this](qint64 done, qint64 total) {
        // The bar counts in kilobytes when the image is larger than it can.
        const int scale = total > 1000000000 ? 1024 : 1;
        // The upper end is at least 1 because a range of 0 to 0 turns a QProgressBar into a busy
        // indicator. For a total of 3000000000 the scale is 1024 and the range ends at 2929687,
        // which fits an int.
        PBar->setRange(0, int(std::max<qint64>(1, total / scale)));
        PBar->setValue(int(done / scale));
    };
    const FirmwareLoader::Result result = loader.Send(*files);
    QApplication::restoreOverrideCursor();
    if (holdNavigation)
        holdNavigation(false);
    // Cleared before the result is shown, so the controls are already usable again when the
    // message appears.
    m_updating = false;
    showControlsEnabled();

    switch (result) {
    case FirmwareLoader::Result::Done:
        // The link is asked to close before the user is told to keep the power on.
        if (closeLink)
            closeLink();
        message(text("NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION"));
        break;
    case FirmwareLoader::Result::Failed:
        message(text("¡Error!"));
        break;
    case FirmwareLoader::Result::Busy:
        message(text("La comunicacion esta ocupada, intentelo de nuevo"));
        break;
    case FirmwareLoader::Result::NotConnected:
        message(text("Debe iniciar la comunicacion primero"));
        break;
    }
}
