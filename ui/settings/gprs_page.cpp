/*
 * Builds the form for the APN, data server and FTP settings and moves its values between the
 * controls and GprsSettings in the shell's store. The constructor creates the controls and ends
 * with LoadText, which fills in the captions. LoadData copies the store into the controls and
 * StoreData copies them back. The number boxes are driven by the GPRS::NumberBoxes table, so
 * creating, loading and storing them are loops over the same entries. The rules that mark a number
 * or address while it changes are applied again when it is stored.
 */
#include "settings/gprs_page.h"

#include "shell/application_shell.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Indexed by the numeric value of GPRS::Number, so the order here must follow that enum. Swapping
// two names still compiles but gives both boxes the wrong object name.
const char* const NumberBoxNames[GPRS::NumberCount] = {"TextAPNRetry", "TextAPNRetryTime", "TextConTimeOut", "TextPort",
                                                       "TextTimeout",  "TextFTPRetry",     "TextFTPRetryTime"};

} // namespace

GprsPage::GprsPage(ApplicationShell& shell, QWidget* parent) : SettingsPage(shell, "GPRS", parent)
{
    using GPRS::Number;
    CheckHabilGPRS = new QCheckBox(this);
    CheckHabilGPRS->setObjectName(QStringLiteral("CheckHabilGPRS"));
    body()->addWidget(CheckHabilGPRS);

    // Index 0 is APN, 1 is GPRS and 2 is FTP. m_frames and grids share this order, and LoadText
    // sets the titles by the same indexes.
    const char* const frameNames[3] = {"FrameAPN", "FrameGPRS", "FrameFTP"};
    QGridLayout* grids[3];
    for (int f = 0; f < 3; ++f) {
        m_frames[f] = new QGroupBox(this);
        m_frames[f]->setObjectName(QLatin1String(frameNames[f]));
        grids[f] = new QGridLayout(m_frames[f]);
        // Column 3 takes the spare width, so the captions, narrow boxes and units stay together on
        // the left.
        grids[f]->setColumnStretch(3, 1);
        // Sixteen rows in the height of the smallest window.
        grids[f]->setContentsMargins(6, 2, 6, 4);
        grids[f]->setVerticalSpacing(2);
        body()->addWidget(m_frames[f]);
    }
    // One row: caption, box, and the unit "Segundos" where it applies.
    auto row = [this](QGridLayout* grid, const char* caption, QWidget* box, bool seconds = false) {
        // Read before the label is added, because adding it makes the grid grow and the box would
        // land one row lower. An empty QGridLayout already reports one row, so the first caption
        // goes to row 1.
        const int r = grid->rowCount();
        auto* label = new QLabel(this);
        // The label stays empty until LoadText translates the caption. Only the pointer is kept,
        // so a caption must outlive the page; the string literals passed here do.
        m_labels.append({label, caption});
        grid->addWidget(label, r, 0);
        // Number boxes are narrow, with their unit after them; text boxes
        // take the whole row.
        if (box->maximumWidth() == QWIDGETSIZE_MAX)
            grid->addWidget(box, r, 1, 1, 3);
        else
            grid->addWidget(box, r, 1, 1, seconds ? 1 : 2, Qt::AlignLeft);
        // The unit goes into column 2, which the box left free by spanning one column instead of
        // two.
        if (seconds) {
            auto* unit = new QLabel(this);
            m_labels.append({unit, "Segundos"});
            grid->addWidget(unit, r, 2);
        }
    };
    // This loop must run before the rows are built, since numberBox() returns null until the entry
    // is filled.
    for (const GPRS::NumberBox& box : GPRS::NumberBoxes()) {
        const int i = static_cast<int>(box.field);
        numberBoxes[i] = textBox(NumberBoxNames[i], box.maxLength, box.caption);
        numberBoxes[i]->setFixedWidth(80);
        // The field is captured by value because the loop variable is gone when the signal
        // arrives. textChanged also fires for setText, so numbers set by code are checked as well
        // as typed ones.
        connect(numberBoxes[i], &QLineEdit::textChanged, this, [this, f = box.field] { checkNumber(f); });
    }
    auto deviceText = [this](const char* name, const char* caption, bool secret = false) {
        QLineEdit* box = textBox(name, 0, caption);
        GuardDeviceFieldText(box);
        // Password echo hides the characters on screen only; text() still returns the real text,
        // which StoreData needs.
        if (secret)
            box->setEchoMode(QLineEdit::Password);
        return box;
    };

    TextAPNServer = deviceText("TextAPNServer", "APN Server:");
    TextAPNUserName = deviceText("TextAPNUserName", "APN User Name:");
    TextAPNPassword = deviceText("TextAPNPassword", "APN Password:", true);
    row(grids[0], "APN Server:", TextAPNServer);
    row(grids[0], "APN User Name:", TextAPNUserName);
    row(grids[0], "APN Password:", TextAPNPassword);
    row(grids[0], "Reintentos de conexion:", numberBox(Number::ApnRetries));
    row(grids[0], "Tiempo entre reintentos:", numberBox(Number::ApnRetryTime), true);
    row(grids[0], "Timeout desconexion:", numberBox(Number::ApnTimeout), true);
    CheckMantener = new QCheckBox(this);
    CheckMantener->setObjectName(QStringLiteral("CheckMantener"));
    // The six rows above occupy rows 1 to 6, so rowCount() is 7 here and the check box goes below
    // them. It spans all four columns so that its long caption does not widen the caption column.
    grids[0]->addWidget(CheckMantener, grids[0]->rowCount(), 0, 1, 4);

    IPInputBox = addressBox("IPInputBox", "Direccion IP del servidor:");
    row(grids[1], "Direccion IP del servidor:", IPInputBox);
    row(grids[1], "Puerto:", numberBox(Number::ServerPort));
    row(grids[1], "Timeout:", numberBox(Number::ServerTimeout), true);

    IPInputBox1 = addressBox("IPInputBox1", "Direccion IP del servidor:");
    TextRuta = deviceText("TextRuta", "Ruta:");
    TextFTPUser = deviceText("TextFTPUser", "Usuario:");
    TextFTPPass = deviceText("TextFTPPass", "Contraseña:", true);
    row(grids[2], "Direccion IP del servidor:", IPInputBox1);
    row(grids[2], "Ruta:", TextRuta);
    row(grids[2], "Usuario:", TextFTPUser);
    row(grids[2], "Contraseña:", TextFTPPass);
    row(grids[2], "Reintentos de conexion:", numberBox(Number::FtpRetries));
    row(grids[2], "Tiempo entre reintentos:", numberBox(Number::FtpRetryTime), true);

    // Must come last: LoadText uses the frames, labels and boxes without checking for null.
    LoadText();
}

QLineEdit* GprsPage::addressBox(const char* name, const char* caption)
{
    QLineEdit* box = textBox(name, 15, caption);
    box->setFixedWidth(140);
    // Only digits and dots can be typed; a typed text that is no address is
    // red. The device's own text, shown as stored, is kept as it is.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,15}")), box));
    // QLineEdit clears isModified() on setText and sets it when the user edits, which is how the
    // rule tells a stored text from a typed one.
    WatchField(box, [box](QStringView text) { return GPRS::AddressVerdict(text, box->isModified()); });
    return box;
}

void GprsPage::storeAddress(const QLineEdit* box, QString& field)
{
    // Asks the same question as the box's own marking. An invalid text leaves the field with its
    // previous value.
    if (GPRS::AddressVerdict(box->text(), box->isModified()) != FieldVerdict::Invalid)
        field = box->text();
}

void GprsPage::checkNumber(GPRS::Number field)
{
    // StoreNumber both checks and writes, so it gets a throwaway configuration here. The verdict
    // follows the storing rule exactly while the store stays untouched until StoreData.
    GprsConfig probe;
    QLineEdit* box = numberBox(field);
    ShowFieldVerdict(box, VerdictOf(GPRS::StoreNumber(probe, field, box->text())));
}

void GprsPage::LoadText()
{
    // Changes captions, titles and the fieldElement property but no box contents, so calling it
    // again keeps unsaved input.
    Titulo->setText(translate("Configuracion parametros GPRS"));
    CheckHabilGPRS->setText(translate("Habilitar comunicacion GPRS"));
    CheckMantener->setText(translate("Mantener la conexion permanentemente"));
    m_frames[0]->setTitle(translate(GPRS::ApnFrame));
    m_frames[1]->setTitle(translate(GPRS::GprsFrame));
    m_frames[2]->setTitle(translate(GPRS::FtpFrame));
    for (const auto& [label, caption] : m_labels)
        label->setText(translate(caption));
    // A refusal names a number box by its frame: the APN and FTP frames
    // hold boxes of the same caption.
    for (const GPRS::NumberBox& box : GPRS::NumberBoxes())
        numberBox(box.field)->setProperty("fieldElement", translate(box.frame));
    IPInputBox->setProperty("fieldElement", translate(GPRS::GprsFrame));
    IPInputBox1->setProperty("fieldElement", translate(GPRS::FtpFrame));
}

void GprsPage::LoadData()
{
    const GprsConfig& g = shell().store().GprsSettings;
    showText(TextAPNServer, g.ApnServer);
    showText(TextAPNPassword, g.ApnPassword);
    showText(TextAPNUserName, g.ApnUser);
    showText(IPInputBox, g.ServerIp);
    showText(IPInputBox1, g.FtpServerIp);
    showText(TextRuta, g.FtpPath);
    showText(TextFTPUser, g.FtpUser);
    showText(TextFTPPass, g.FtpPassword);
    for (const GPRS::NumberBox& box : GPRS::NumberBoxes())
        showText(numberBox(box.field), QString::number(GPRS::NumberValue(g, box.field)));
    CheckMantener->setChecked(g.AlwaysConnected);
    CheckHabilGPRS->setChecked(g.GprsEnabled);
}

void GprsPage::StoreData()
{
    GprsConfig& g = shell().store().GprsSettings;
    g.ApnServer = TextAPNServer->text();
    g.ApnPassword = TextAPNPassword->text();
    g.ApnUser = TextAPNUserName->text();
    g.FtpPath = TextRuta->text();
    g.FtpUser = TextFTPUser->text();
    g.FtpPassword = TextFTPPass->text();
    storeAddress(IPInputBox, g.ServerIp);
    storeAddress(IPInputBox1, g.FtpServerIp);
    // The result is not used here; checkNumber has shown the verdict for the same text when it
    // last changed.
    for (const GPRS::NumberBox& box : GPRS::NumberBoxes())
        GPRS::StoreNumber(g, box.field, numberBox(box.field)->text());
    g.AlwaysConnected = CheckMantener->isChecked();
    g.GprsEnabled = CheckHabilGPRS->isChecked();
}

GprsPage* InstallGprsPage(ApplicationShell& shell)
{
    auto* page = new GprsPage(shell);
    shell.addConfigPage(NavPage::GPRS, page);
    return page;
}
