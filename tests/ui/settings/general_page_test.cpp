#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "settings/hub_controller.h"
#include "settings/phone_list_editor.h"
#include "settings/hub_files.h"

#include "shell/alert_window.h"
#include "shell/application_shell.h"
#include "shell/channel_ids.h"
#include "shell/model_choice_dialog.h"
#include "shell/nav_tree_widget.h"
#include "support/fake_hub_link.h"
#include "support/scripted_prompts.h"
#include "support/shell_fixture.h"
#include "support/shell_inputs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Types text into a box key by key, as the user would.
void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

bool IsRed(QWidget* box)
{
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

class GeneralPageTest : public ::testing::Test, protected ShellInputs {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));   // no file: Spanish
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", storedLanguage}, {"ComPort", storedPort}, {"Target", "Bravik RX5"}};
        link.clock = pc.at;
        app.installHub(link, pc);
        app.hub().files = &files;
        page = InstallGeneralPage(app);
        conn = page->connection();
        phones = page->phones();
        app.start({});
        conn->TimerComms->stop();   // the tests tick by hand
        app.window().show();
        app.core().hooks.showHub();
    }

    GeneralConfig& general() { return app.store().GeneralSettings; }

    void connect()
    {
        conn->IniCom->click();
        conn->TimerComms_Timer();
        ASSERT_TRUE(device.ConnectionActive);
    }

    // The window active, every file dialog the keys ask for noted in
    // `asked` and answered with answer's path ("" without it).
    void watchFileKeys(std::function<QString(bool save)> answer = {})
    {
        WatchFileDialogs(app, asked, std::move(answer));
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    }

    QStringList asked;
    QString storedPort = QStringLiteral(" 1");   // what a first run stores
    QString storedLanguage = QStringLiteral(" 1");
    ApplicationShell app{settings, lang, model, device, &prompts};
    FakeHubLink link{device};
    FixedPcClock pc;
    FakeHubFiles files;
    GeneralPage* page = nullptr;
    ConnectionPanel* conn = nullptr;
    PhoneListEditor* phones = nullptr;
};

} // namespace

TEST_F(GeneralPageTest, LoadsWithPortsCaptionsAndDefaults)
{
    EXPECT_EQ(conn->Puerto->count(), 2);
    EXPECT_EQ(conn->Puerto->currentText(), "ttyS0");
    EXPECT_TRUE(conn->Puerto->isEditable()) << "a path can be typed";
    EXPECT_EQ(conn->IniCom->text(), "Iniciar comunicacion");
    EXPECT_EQ(conn->Leer->text(), "Leer conf.");
    EXPECT_FALSE(conn->Leer->isEnabled());
    EXPECT_FALSE(conn->Escribir->isEnabled());
    EXPECT_EQ(conn->AlertBut->text(), "Alertas (0)");
    EXPECT_FALSE(conn->CallNum->isEnabled());
    EXPECT_FALSE(phones->MaskSelection->isEnabled());
    EXPECT_EQ(phones->Privilegios->currentText(), "Administrador");
    EXPECT_EQ(page->RENVT->text(), "10");
    EXPECT_EQ(page->RENVN->text(), " 3");
    EXPECT_EQ(phones->MaskSelection->count(), 8 + 8 + 4 + 16);
    EXPECT_EQ(page->NameBox->maxLength(), 50);
    EXPECT_EQ(page->RestoreText->maxLength(), 19);

    // The tree's "General" node reaches the page; the exit keeps the port by name.
    app.window().hidePage(page);
    ASSERT_TRUE(app.pages().apply(NavDispatch(QStringLiteral("General"), model)));
    EXPECT_TRUE(IsCurrentPage(app.window(), page));
    conn->Puerto->setEditText(QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(app.core().hooks.selectedPortItem(), std::optional<QString>("/dev/pts/7"));
}

TEST_F(GeneralPageTest, ConnectShowsTheDeviceAndEnablesTheTransfers)
{
    conn->Puerto->setEditText(QStringLiteral("/dev/pts/9"));
    conn->ModemCheck->setChecked(true);
    EXPECT_TRUE(conn->CallNum->isEnabled());
    conn->CallNum->setText(QStringLiteral("600111222"));
    connect();
    EXPECT_EQ(link.calls.filter("start").value(0), "start /dev/pts/9 [600111222]");
    EXPECT_EQ(conn->ComStat->text(), "Comunicacion iniciada");
    EXPECT_EQ(conn->IniCom->text(), "Cerrar comunicacion");
    EXPECT_TRUE(conn->Leer->isEnabled());
    EXPECT_TRUE(conn->Escribir->isEnabled());
    EXPECT_EQ(conn->SerialText->text(), "A1234");
    EXPECT_EQ(conn->RSSIBar->value(), 18);
    EXPECT_EQ(link.calls.last(), "readInfo") << "the active hub refreshes the information";

    // "Buscar puertos" leaves the list alone while a link is open.
    const qsizetype before = link.calls.size();
    conn->SearchBut->click();
    EXPECT_EQ(conn->Puerto->count(), 2);
    EXPECT_FALSE(link.callsFrom(before).contains("scanPorts"));

    conn->IniCom->click();
    conn->TimerComms_Timer();
    EXPECT_EQ(link.calls.last(), "close modem");
    EXPECT_EQ(conn->ComStat->text(), "Comunicacion no iniciada");
    EXPECT_FALSE(conn->Leer->isEnabled());
}

// The request waits for the hub to be the active page; the window locked
// from the click, no other page takes its place meanwhile, so the next tick
// serves it.
TEST_F(GeneralPageTest, AnAcceptedRequestKeepsTheHubActiveUntilTheTick)
{
    connect();
    conn->Leer->click();
    app.showModelChoice();   // would make another child window the active one
    EXPECT_TRUE(IsCurrentPage(app.window(), page));
    const qsizetype from = link.calls.size();
    conn->TimerComms_Timer();
    EXPECT_EQ(link.callsFrom(from), (QStringList{"readConf", "readInfo"}));
}

TEST_F(GeneralPageTest, TransferLocksNavigationAndEditingAndReloadsThePage)
{
    connect();
    bool lockedDuring = false;
    link.during = [&] {
        lockedDuring = !app.window().tree()->isEnabled() && !app.window().mdiArea()->isEnabled()
                       && !conn->Leer->isEnabled() && conn->PBar->maximum() == 300;
        // The download has replaced the store.
        general().DeviceName = QStringLiteral("Descargado");
    };
    conn->Leer->click();
    conn->TimerComms_Timer();
    EXPECT_TRUE(lockedDuring);
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_TRUE(app.window().mdiArea()->isEnabled());
    EXPECT_EQ(conn->ComStat->text(), "Configuracion descargada con exito");
    EXPECT_EQ(page->NameBox->text(), "Descargado");
    EXPECT_EQ(conn->PBar->value(), 300);
}

TEST_F(GeneralPageTest, WriteStoresTheEditsFirstAndLeavingThePageDoesNot)
{
    connect();
    Type(page->NameBox, QStringLiteral("Pozo 3"));
    app.showModelChoice();
    EXPECT_EQ(general().DeviceName, "") << "the general page is not stored when left";
    app.core().hooks.showHub();
    conn->Escribir->click();
    EXPECT_EQ(general().DeviceName, "Pozo 3");
    conn->TimerComms_Timer();
    EXPECT_TRUE(link.calls.contains("writeConf"));
    EXPECT_EQ(conn->ComStat->text(), "Configuracion escrita con exito");
}

TEST_F(GeneralPageTest, DeviceTextsRefuseSeparatorsAsTheyAreTyped)
{
    Type(page->NameBox, QStringLiteral("Pozo,"));
    EXPECT_EQ(page->NameBox->text(), "Pozo");
    EXPECT_TRUE(IsRed(page->NameBox)) << "the refusal shows";
    Type(page->NameBox, QStringLiteral("3"));
    EXPECT_EQ(page->NameBox->text(), "Pozo3");
    EXPECT_FALSE(IsRed(page->NameBox));

    // A text from elsewhere that cannot travel is shown red; it can be edited.
    general().RestoreMessage = QStringLiteral("a,b");
    page->LoadData();
    EXPECT_EQ(page->RestoreText->text(), "a,b");
    EXPECT_TRUE(IsRed(page->RestoreText));
    page->RestoreText->setCursorPosition(3);
    Type(page->RestoreText, QStringLiteral("c"));
    EXPECT_EQ(page->RestoreText->text(), "a,bc");
    EXPECT_TRUE(IsRed(page->RestoreText));
}

TEST_F(GeneralPageTest, ChangeIndexStoresTheSettingsAndPaintsBadNumbers)
{
    Type(page->RENVT, QStringLiteral("x"));   // "10x"
    EXPECT_TRUE(IsRed(page->RENVT)) << "red as soon as it is typed";
    page->RENVT->setText(QStringLiteral("abc"));
    page->RENVN->setText(QStringLiteral("5"));
    phones->ListaTlf->addItem(QStringLiteral("600,Prio=2,PRV1,MASKMODE1,DI3"));
    page->StoreData();
    EXPECT_EQ(general().ResendTime, 10) << "a red box keeps its last valid value";
    EXPECT_EQ(general().ResendCount, 5);
    EXPECT_TRUE(IsRed(page->RENVT));
    EXPECT_FALSE(IsRed(page->RENVN));
    EXPECT_EQ(general().PhoneNumbers[0], "600");
    EXPECT_EQ(general().PhoneMask[0][0], ChannelNameToCode(u"DI3"));
    page->ChangeIndex(0);
    EXPECT_EQ(page->RENVT->text(), "10") << "ChangeIndex shows the store again";
    EXPECT_FALSE(IsRed(page->RENVT));
}

namespace {

// Another page with a box of its own, to be named by the hub.
class OtherPage : public ConfigPage {
public:
    OtherPage()
    {
        setWindowTitle(QStringLiteral("Entradas digitales"));
        box = new QLineEdit(this);
        box->setAccessibleName(QStringLiteral("Persistencia"));
        WatchField(box, [](QStringView text) { return NumberField<float>(text).verdict; });
    }
    void LoadText() override {}
    void LoadData() override {}
    void StoreData() override {}
    QLineEdit* box;
};

} // namespace

// A box typed invalid, on this page or any other, is named before an upload
// or a save, and nothing is sent or written.
TEST_F(GeneralPageTest, RedBoxesAreNamedAndNeitherUploadedNorSaved)
{
    app.askFilePath = [](bool, const QStringList&) { return QStringLiteral("/tmp/out.bvk"); };
    connect();
    page->RENVT->selectAll();
    Type(page->RENVT, QStringLiteral("abc"));
    auto* other = new OtherPage;   // the window owns it
    app.addConfigPage(NavPage::E_Digital, other);
    Type(other->box, QStringLiteral("x"));

    conn->Escribir->click();
    conn->TimerComms_Timer();
    EXPECT_FALSE(link.calls.contains("writeConf"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Tiempo reenvios")));
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Entradas digitales: Persistencia")));
    EXPECT_EQ(general().ResendTime, 10);

    app.saveAction()->trigger();
    EXPECT_TRUE(files.saved.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.contains(QStringLiteral("Tiempo reenvios")));

    // Mended, both go ahead.
    page->RENVT->selectAll();
    Type(page->RENVT, QStringLiteral("15"));
    other->box->selectAll();
    Type(other->box, QStringLiteral("5"));
    app.saveAction()->trigger();
    EXPECT_EQ(files.saved, QStringList{"/tmp/out.bvk"});
    conn->Escribir->click();
    conn->TimerComms_Timer();
    EXPECT_TRUE(link.calls.contains("writeConf"));
    EXPECT_EQ(general().ResendTime, 15);
}

// Telephone numbers read from a file follow the rule of typed ones: shown
// red (an entry of the list on its own). Not typed, they refuse no save; the
// upload itself names them. Typed, the window refuses them.
TEST_F(GeneralPageTest, TelephoneValuesFromAFileAreShownRedAndLeftToTheUpload)
{
    connect();
    general().OwnPhone = QStringLiteral("no-es-telefono");
    general().SmsCentre = QStringLiteral("+34;DROP");
    general().PhoneNumbers[0] = QStringLiteral("600111222");
    general().PhoneNumbers[1] = QStringLiteral("abc");
    page->LoadData();
    page->CSMCheck();
    EXPECT_TRUE(IsRed(page->PTLF));
    EXPECT_TRUE(IsRed(page->SMSCBox));
    EXPECT_FALSE(IsRed(phones->ListaTlf)) << "only the odd entry is red";
    EXPECT_EQ(phones->ListaTlf->item(1)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(phones->ListaTlf->item(0)->background().style(), Qt::NoBrush);

    conn->Escribir->click();
    conn->TimerComms_Timer();
    EXPECT_TRUE(link.calls.contains("writeConf"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(general().PhoneNumbers[1], "abc") << "stored as it came";

    // Typed, the own number that is no telephone number refuses the upload.
    link.calls.clear();
    page->PTLF->selectAll();
    Type(page->PTLF, QStringLiteral("x1"));
    conn->Escribir->click();
    conn->TimerComms_Timer();
    EXPECT_FALSE(link.calls.contains("writeConf"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Numero propio")));

    page->PTLF->selectAll();
    Type(page->PTLF, QStringLiteral("+34600000000"));
    page->SMSCBox->setText(QString());
    phones->ListaTlf->setCurrentRow(1);
    phones->Borrar->click();
    EXPECT_FALSE(IsRed(page->PTLF));
    EXPECT_FALSE(IsRed(page->SMSCBox));
}

// An entry whose priority or privilege no item offers shows no selection,
// even right after an entry that had one, and "Añadir" keeps its values.
TEST_F(GeneralPageTest, OutOfListPriorityShowsNoSelectionAndIsKept)
{
    phones->ListaTlf->addItem(QStringLiteral("600111,Prio=3,PRV1,MASKMODE0"));
    phones->ListaTlf->addItem(QStringLiteral("600222,Prio=99,PRV77,MASKMODE0"));
    phones->ListaTlf->setCurrentRow(0);
    phones->ListaTlf_DblClick();
    EXPECT_EQ(phones->PrioBox->currentIndex(), 3);
    phones->ListaTlf->setCurrentRow(1);
    phones->ListaTlf_DblClick();
    EXPECT_EQ(phones->PrioBox->currentIndex(), -1);
    EXPECT_EQ(phones->Privilegios->currentIndex(), -1);
    phones->Anadir->click();
    ASSERT_EQ(phones->ListaTlf->count(), 3);
    EXPECT_EQ(phones->ListaTlf->item(2)->text(), "600222,Prio=99,PRV77,MASKMODE0");
    page->StoreData();
    EXPECT_EQ(general().PhonePriority[1], 99);
    EXPECT_EQ(general().PhonePrivilege[1], 77);
}

// A mask mode no option stands for survives "Añadir" until the user clicks
// the mask box or an option.
TEST_F(GeneralPageTest, OutOfListMaskModeIsKeptUntilTheUserPicks)
{
    phones->ListaTlf->addItem(QStringLiteral("600111,Prio=3,PRV1,MASKMODE2,DI0"));
    phones->ListaTlf->addItem(QStringLiteral("600222,Prio=1,PRV0,MASKMODE7,DI0"));
    phones->ListaTlf->setCurrentRow(0);
    phones->ListaTlf_DblClick();
    phones->ListaTlf->setCurrentRow(1);
    phones->ListaTlf_DblClick();
    EXPECT_TRUE(phones->CheckMask->isChecked());
    phones->Anadir->click();
    ASSERT_EQ(phones->ListaTlf->count(), 3);
    EXPECT_EQ(phones->ListaTlf->item(2)->text(), "600222,Prio=1,PRV0,MASKMODE7,DI0");
    page->StoreData();
    EXPECT_EQ(general().PhoneMaskMode[1], 7);

    phones->ListaTlf->setCurrentRow(1);
    phones->ListaTlf_DblClick();
    phones->MaskExclude->click();
    phones->Anadir->click();
    ASSERT_EQ(phones->ListaTlf->count(), 4);
    EXPECT_EQ(phones->ListaTlf->item(3)->text(), "600222,Prio=1,PRV0,MASKMODE2,DI0");
}

TEST_F(GeneralPageTest, TelephoneEditorAddsEditsAndRemovesEntries)
{
    phones->NewTlf->setText(QStringLiteral("+34600111222"));
    phones->PrioBox->setCurrentIndex(2);
    phones->CheckMask->setChecked(true);
    EXPECT_TRUE(phones->MaskSelection->isEnabled());
    phones->MaskExclude->setChecked(true);
    phones->MaskSelection->item(0)->setSelected(true);    // DI0
    phones->MaskSelection->item(20)->setSelected(true);   // FG0
    phones->Anadir->click();
    ASSERT_EQ(phones->ListaTlf->count(), 1);
    EXPECT_EQ(phones->ListaTlf->item(0)->text(), "+34600111222,Prio=2,PRV2,MASKMODE2,DI0,FG0");
    // The editor is reset.
    EXPECT_EQ(phones->NewTlf->text(), "");
    EXPECT_FALSE(phones->CheckMask->isChecked());
    EXPECT_TRUE(phones->MaskInclude->isChecked());
    EXPECT_FALSE(phones->MaskSelection->isEnabled());
    EXPECT_TRUE(phones->MaskSelection->selectedItems().isEmpty());

    // Double click loads it back; "Añadir" adds a second copy.
    phones->ListaTlf->setCurrentRow(0);
    phones->ListaTlf_DblClick();
    EXPECT_EQ(phones->NewTlf->text(), "+34600111222");
    EXPECT_TRUE(phones->CheckMask->isChecked());
    EXPECT_TRUE(phones->MaskExclude->isChecked());
    EXPECT_EQ(phones->MaskSelection->selectedItems().size(), 2);
    phones->Anadir->click();
    EXPECT_EQ(phones->ListaTlf->count(), 2);
    EXPECT_EQ(phones->ListaTlf->item(1)->text(), phones->ListaTlf->item(0)->text());

    phones->ListaTlf->setCurrentRow(0);
    phones->Borrar->click();
    EXPECT_EQ(phones->ListaTlf->count(), 1);

    // Refusals are told in a box titled with the model.
    phones->NewTlf->setText(QStringLiteral("600.5"));
    phones->Anadir->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, "Bravik RX5");
    EXPECT_EQ(prompts.messages[0].text, "Error, no es un numero de telefono correcto");
    EXPECT_EQ(phones->NewTlf->text(), "600.5") << "the editor is left for correction";
    EXPECT_EQ(phones->ListaTlf->count(), 1);
}

TEST_F(GeneralPageTest, ModelSwitchRebuildsTheMaskList)
{
    phones->ListaTlf->addItem(QStringLiteral("600,Prio=0,PRV0,MASKMODE1,DI0"));
    app.core().TargetDeviceChange(QStringLiteral("Bravik J400 MODBUS"));
    QStringList tags;
    for (int i = 0; i < phones->MaskSelection->count(); ++i)
        tags << phones->MaskSelection->item(i)->text().section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(tags.contains("MB31"));
    EXPECT_FALSE(tags.contains("MB32"));
    EXPECT_EQ(phones->ListaTlf->item(0)->text(), "600,Prio=0,PRV0,MASKMODE1,DI0");
}

TEST_F(GeneralPageTest, DeviceOfAnotherModelSwitchesAndPostsAlerts)
{
    link.productId = 2;   // PVA410
    link.features = 0;
    connect();
    EXPECT_TRUE(model.IsPVA410);
    EXPECT_EQ(app.window().windowTitle(), "Tesselar Bravik PVA410 v5.61");
    EXPECT_EQ(phones->MaskSelection->item(phones->MaskSelection->count() - 17)->text(), "MB31, MODBUS");
    conn->Timer1_Timer();
    EXPECT_EQ(conn->AlertBut->text(), "Alertas (8)");
    EXPECT_TRUE(conn->AlertBut->font().bold());
    EXPECT_EQ(app.alerts().Counter(), 8);
    EXPECT_FALSE(app.alerts().isVisible()) << "the alerts do not pop up";

    conn->IniCom->click();
    conn->TimerComms_Timer();
    conn->Timer1_Timer();
    EXPECT_EQ(conn->AlertBut->text(), "Alertas (0)");
}

TEST_F(GeneralPageTest, OpenedFileSelectsItsSmsCentreAndFirstTelephone)
{
    QStringList filtersSeen;
    app.askFilePath = [&](bool save, const QStringList& filters) {
        filtersSeen = filters;
        return save ? QStringLiteral("/tmp/out.bvk") : QStringLiteral("/tmp/in.bvk");
    };
    files.result = {true, {}};
    general().SmsCentre = QStringLiteral("+34607003110");
    general().PhoneNumbers[0] = QStringLiteral("111");
    app.openAction()->trigger();
    EXPECT_EQ(files.opened, QStringList{"/tmp/in.bvk (warn)"});
    EXPECT_EQ(filtersSeen, (QStringList{"Archivo de configuracion BVK (*.bvk)", "Todos los ficheros (*.*)"}));
    EXPECT_EQ(page->SMSCBox->text(), "+34607003110");
    EXPECT_TRUE(page->CSMOptions[1]->isChecked());
    EXPECT_FALSE(page->SMSCBox->isEnabled());
    EXPECT_EQ(phones->ListaTlf->currentRow(), 0);

    page->CSMOptions[SmsCentreOther]->click();
    EXPECT_TRUE(page->SMSCBox->isEnabled());
    page->CSMOptions[0]->click();
    EXPECT_EQ(page->SMSCBox->text(), "+34609090909");

    app.saveAction()->trigger();
    EXPECT_EQ(files.saved, QStringList{"/tmp/out.bvk"});
    EXPECT_EQ(general().SmsCentre, "+34609090909") << "saving stores the page first";

    // A cancelled dialog does nothing.
    app.askFilePath = [](bool, const QStringList&) { return QString(); };
    app.openAction()->trigger();
    EXPECT_EQ(files.opened.size(), 1);
}

TEST_F(GeneralPageTest, SavedFileOpensBackIntoThePage)
{
    ConfigFileHubFiles real(app.store(), model, prompts, app.translator());
    app.hub().files = &real;
    const QString path = dir.filePath(QStringLiteral("pozo.bvk"));
    app.askFilePath = [&](bool, const QStringList&) { return path; };

    Type(page->NameBox, QStringLiteral("Pozo 3"));
    phones->NewTlf->setText(QStringLiteral("600111222"));
    phones->Anadir->click();
    app.saveAction()->trigger();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(app.window().windowTitle(), "Tesselar Bravik RX5 v5.61 - pozo.bvk") << "the caption names the file";

    page->NameBox->setText(QStringLiteral("otro"));
    phones->ListaTlf->clear();
    page->ChangeIndex(0);
    app.openAction()->trigger();
    EXPECT_EQ(page->NameBox->text(), "Pozo 3");
    ASSERT_EQ(phones->ListaTlf->count(), 1);
    EXPECT_EQ(phones->ListaTlf->item(0)->text(), "600111222,Prio=0,PRV2,MASKMODE0");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The port used last time is shown again at start-up: one of the system's
// ports is selected, a typed path is typed back.
class GeneralPageLastPortTest : public GeneralPageTest {
protected:
    void SetUp() override {}
    void startWith(const char* port)
    {
        storedPort = QString::fromLatin1(port);
        GeneralPageTest::SetUp();
    }
};

TEST_F(GeneralPageLastPortTest, SystemPortIsSelectedAgain)
{
    startWith("ttyUSB0");
    EXPECT_EQ(conn->Puerto->currentIndex(), 1);
    EXPECT_EQ(conn->Puerto->currentText(), "ttyUSB0");
}

TEST_F(GeneralPageLastPortTest, TypedPathIsShownAgainFromItsStart)
{
    startWith("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(conn->Puerto->currentText(), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    EXPECT_EQ(conn->Puerto->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(conn->Puerto->toolTip(), conn->Puerto->currentText()) << "the whole path, however long";
    app.window().close();
    EXPECT_EQ(settings.values.value("ComPort"), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
}

// The standard keys open, save and ask for help, whichever page is shown.
TEST_F(GeneralPageTest, StandardKeysOpenSaveAndHelp)
{
    ASSERT_NO_FATAL_FAILURE(watchFileKeys());
    page->NameBox->setFocus();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Open);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Save);
    EXPECT_EQ(asked, (QStringList{"open", "save"}));

    // Help on this page: its page is not beside the test program, which the
    // message says.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::HelpContents);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("General_ES.htm")));

    // From another page the file keys still work.
    app.showModelChoice();
    app.modelChoiceDialog()->setFocus();
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Open);
    EXPECT_EQ(asked.size(), 3);
}

// From the click the hub accepts until the download or upload ends, the
// keys and actions for open and save do nothing: no dialog is asked for,
// nothing is read, replaced or saved; the pages, the navigation and the
// hub's buttons rest too, so a second click changes nothing. All come back
// when the transfer ends.
TEST_F(GeneralPageTest, FileKeysRestFromTheClickUntilTheTransferEnds)
{
    ASSERT_NO_FATAL_FAILURE(
        watchFileKeys([](bool save) { return save ? QStringLiteral("/tmp/out.bvk") : QStringLiteral("/tmp/in.bvk"); }));
    QWidget& window = app.window();
    connect();
    // Every way in while the window is locked; whether all of it rested.
    auto tryEverything = [&] {
        const bool locked = !app.openAction()->isEnabled() && !app.saveAction()->isEnabled()
                            && !app.window().tree()->isEnabled() && !page->NameBox->isEnabled()
                            && !conn->Leer->isEnabled() && !conn->Escribir->isEnabled();
        PressKey(window, QKeySequence::Open);
        PressKey(window, QKeySequence::Save);
        app.openAction()->trigger();
        app.saveAction()->trigger();
        app.OpenConfigFile();
        app.SaveConfigFile();
        conn->Leer->click();
        conn->Escribir->click();
        return locked;
    };
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        bool lockedDuring = false;
        link.during = [&] { lockedDuring = tryEverything(); };
        upload ? conn->Escribir->click() : conn->Leer->click();
        EXPECT_TRUE(tryEverything()) << "between the click and the tick";
        EXPECT_EQ(app.hub().readPending(), !upload);
        EXPECT_EQ(app.hub().writePending(), upload);
        const qsizetype from = link.calls.size();
        conn->TimerComms_Timer();
        EXPECT_TRUE(lockedDuring);
        EXPECT_EQ(link.callsFrom(from), (QStringList{upload ? "writeConf" : "readConf", "readInfo"}))
            << "the clicks made while locked asked for nothing";
        EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        EXPECT_TRUE(asked.isEmpty()) << qPrintable(asked.join(' '));
        EXPECT_TRUE(files.opened.isEmpty());
        EXPECT_TRUE(files.saved.isEmpty());
        EXPECT_EQ(conn->ComStat->text(),
                  upload ? "Configuracion escrita con exito" : "Configuracion descargada con exito");
    }

    EXPECT_TRUE(app.openAction()->isEnabled());
    EXPECT_TRUE(app.saveAction()->isEnabled());
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_TRUE(conn->Leer->isEnabled());
    page->NameBox->setFocus();
    EXPECT_EQ(PressFileKeys(window, asked), "open save");
    EXPECT_EQ(files.saved, QStringList{"/tmp/out.bvk"});
}

// While connecting, and while another exchange the user started holds the
// link, the keys and actions for open and save ask for no file; the pages
// and the navigation stay as they are, the navigation a tool holds for its
// own exchange included. A refresh of the device information leaves the
// keys working.
TEST_F(GeneralPageTest, FileKeysRestWhileAnExchangeTheUserStartedHoldsTheLink)
{
    ASSERT_NO_FATAL_FAILURE(watchFileKeys());
    QWidget& window = app.window();
    page->NameBox->setFocus();
    auto pressBoth = [&] { return PressFileKeys(window, asked); };

    // Connecting, from the click to the end of the sequence.
    QString duringStart;
    link.duringStart = [&] { duringStart = QString::fromStdString(pressBoth()); };
    conn->IniCom->click();
    EXPECT_EQ(pressBoth(), "") << "between the click and the tick";
    EXPECT_FALSE(app.languageAction()->isEnabled()) << "the language question would wait inside the exchange too";
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_TRUE(page->NameBox->isEnabled());
    conn->TimerComms_Timer();
    ASSERT_TRUE(device.ConnectionActive);
    EXPECT_EQ(duringStart.toStdString(), "");
    EXPECT_EQ(pressBoth(), "open save");

    // A tool's exchange; the navigation it holds stays at rest as the lock
    // comes and goes, and comes back when the tool lets it go.
    app.holdNavigation();
    EXPECT_FALSE(app.window().tree()->isEnabled());
    link.userExchangeFlag = true;
    app.applyLock();
    EXPECT_EQ(pressBoth(), "");
    EXPECT_TRUE(page->NameBox->isEnabled());
    link.userExchangeFlag = false;
    app.applyLock();
    EXPECT_FALSE(app.window().tree()->isEnabled());
    app.releaseNavigation();
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_EQ(pressBoth(), "open save");
    EXPECT_TRUE(app.languageAction()->isEnabled());

    // The hub's refresh of the device information on its tick.
    QString duringRefresh = QStringLiteral("not run");
    link.during = [&] { duringRefresh = QString::fromStdString(pressBoth()); };
    conn->TimerComms_Timer();
    EXPECT_EQ(duringRefresh.toStdString(), "open save");
}

// Tab reaches every control: the tree, the toolbar's buttons and the boxes.
TEST_F(GeneralPageTest, TabReachesTheTreeAndTheToolbar)
{
    QWidget& window = app.window();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    app.window().tree()->setFocus();
    QSet<QWidget*> reached;
    for (int i = 0; i < 80 && QApplication::focusWidget(); ++i) {
        reached.insert(QApplication::focusWidget());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.contains(app.window().tree()));
    EXPECT_TRUE(reached.contains(page->Toolbar->widgetForAction(app.openAction())));
    EXPECT_TRUE(reached.contains(page->Toolbar->widgetForAction(app.saveAction())));
    EXPECT_TRUE(reached.contains(page->Help));
    EXPECT_TRUE(reached.contains(conn->Puerto));
    EXPECT_TRUE(reached.contains(page->NameBox));
    EXPECT_TRUE(reached.contains(phones->NewTlf));
    // Past the page's last control Tab goes back to the tree, and Shift+Tab
    // from the first control too.
    phones->Borrar->setFocus();
    QTest::keyClick(phones->Borrar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), app.window().tree());
    QWidget* first = page->Toolbar->widgetForAction(app.openAction());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), app.window().tree());
}

// With the shipped language file, choosing Portuguese changes the window.
class GeneralPagePortugueseTest : public GeneralPageTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt"),
                                dir.filePath(QStringLiteral("Lang.txt"))));
        QFile(dir.filePath(QStringLiteral("Lang.txt"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        storedLanguage = QStringLiteral(" 3");
        GeneralPageTest::SetUp();
    }
};

TEST_F(GeneralPagePortugueseTest, ShippedLanguageFileTranslatesTheHub)
{
    EXPECT_EQ(conn->IniCom->text(), "Iniciar comunicacao");
    EXPECT_EQ(conn->SearchBut->text(), "Procurar portas");
    EXPECT_EQ(conn->Leer->text(), "Ler conf.");
    EXPECT_EQ(phones->Anadir->text(), "Adicionar");
    EXPECT_EQ(page->RENVT->accessibleName(), "Tempo de reenvios");
    EXPECT_EQ(app.window().tree()->node(QStringLiteral("General"))->text(0), "Geral");
}

// Laid out in its window, no control of the hub is squeezed below the height
// its text needs (the port list, its buttons, the transfer buttons).
TEST_F(GeneralPageTest, HubControlsKeepTheirHeight)
{
    QCoreApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(conn->Puerto), static_cast<QWidget*>(conn->SearchBut),
                       static_cast<QWidget*>(conn->ModemCheck), static_cast<QWidget*>(conn->IniCom),
                       static_cast<QWidget*>(conn->Leer), static_cast<QWidget*>(page->NameBox),
                       static_cast<QWidget*>(phones->NewTlf), static_cast<QWidget*>(phones->Anadir)})
        EXPECT_GE(w->height(), w->sizeHint().height()) << w->objectName().toStdString();
}
