// A configuration file of another model and the connected device, through
// the window against the simulated J400 over a pseudo-terminal.

#include "settings/general_page.h"

#include "shell/model_choice_dialog.h"

#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "support/store_fixtures.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ForeignFileE2e : public WindowFixture {
protected:
    ForeignFileE2e() : WindowFixture(0) {}

    // A configuration file of modelName whose device name is deviceName; its
    // path.
    QString writeModelFile(const char* modelName, const QString& deviceName)
    {
        return WindowFixture::writeModelFile(modelName, QString::fromLatin1(modelName) + QStringLiteral(".bvk"),
                                             [&](ConfigStore& s) { s.GeneralSettings.DeviceName = deviceName; });
    }
    // A Sorvo VE configuration file with a name of its own; its path.
    QString writeVeFile() { return writeModelFile("Sorvo VE", QStringLiteral("Estacion VE")); }

    void openFromToolbar(const QString& path)
    {
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.openAction()->trigger();
    }

    int uploadRequests() { return sim->requestCount(QStringLiteral("#45")) + sim->requestCount(QStringLiteral("#46")); }
};

} // namespace

// Linked to the J400 and its configuration read: "Abrir" on a VE file is
// refused with the model choice's message; the model, the caption, the store
// and the pages stay the J400's, and nothing goes to the device.
TEST_F(ForeignFileE2e, AFileOfAnotherModelOpenedWhileLinkedIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Bravik J400"), QStringLiteral("j400.txt"), 30000));
    ASSERT_NO_FATAL_FAILURE(downloadConfig(6000));
    ASSERT_EQ(general->NameBox->text(), "Bodega Sur");
    const QString caption = app.window().windowTitle();
    const auto before = std::make_unique<ConfigStore>(app.store());
    prompts.messages.clear();

    openFromToolbar(writeVeFile());

    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No se puede cambiar de dispositivo mientras hay una conexion en curso");
    EXPECT_EQ(model.CurrentModelName, "Bravik J400");
    EXPECT_EQ(app.window().windowTitle(), caption);
    EXPECT_EQ(StoreDifferences(app.store(), *before), "");
    EXPECT_EQ(general->NameBox->text(), "Bodega Sur");
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_EQ(uploadRequests(), 0);
}

// The VE file opened before connecting selects the VE; the link to the J400
// then selects the J400 but keeps the VE's configuration, which "Escribir
// conf." refuses, sending nothing, also after a download that failed. Once
// the J400's own configuration is read, it is written.
TEST_F(ForeignFileE2e, AFileOpenedBeforeConnectingNeverReachesTheDevice)
{
    startShowingHub(QStringLiteral("Bravik J400"));
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("j400.txt"), 30000));

    openFromToolbar(writeVeFile());
    ASSERT_EQ(model.CurrentModelName, "Sorvo VE");
    ASSERT_EQ(general->NameBox->text(), "Estacion VE");
    ASSERT_NO_FATAL_FAILURE(openLink());
    EXPECT_EQ(model.CurrentModelName, "Bravik J400");
    prompts.messages.clear();

    hub->Escribir->click();
    ASSERT_TRUE(waitForStatus("Error!", 6000)) << qPrintable(hub->ComStat->text());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("Configuracion: Sorvo VE\nDispositivo conectado: Bravik J400"))
        << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(uploadRequests(), 0);

    // A download the device does not answer leaves the VE's configuration.
    sim->withDevice([](SimDevice& d) {
        d.options().transfer.silentAfterLine = 1;
        d.options().transfer.downloadFaultTimes = -1;
    });
    hub->Leer->click();
    // The status line still says "Error!" from the refused write: the wait
    // is for the download to have ended as well.
    ASSERT_TRUE(clock.waitFor(15000, [&] {
        return app.hub().lock() == HubLock::None && hub->ComStat->text() == QLatin1String("Error!");
    })) << qPrintable(hub->ComStat->text());
    EXPECT_EQ(app.store().GeneralSettings.DeviceName, "Estacion VE");
    prompts.messages.clear();
    hub->Escribir->click();
    ASSERT_TRUE(clock.waitFor(6000, [&] { return !prompts.messages.isEmpty(); }));
    EXPECT_TRUE(prompts.messages[0].text.contains("Configuracion: Sorvo VE")) << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(uploadRequests(), 0);

    sim->withDevice([](SimDevice& d) { d.options().transfer.silentAfterLine = 0; });
    ASSERT_NO_FATAL_FAILURE(downloadConfig(6000));
    EXPECT_EQ(general->NameBox->text(), "Bodega Sur");
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));
    EXPECT_TRUE(sim->uploaded().contains("ID=Bodega Sur"));
}

namespace {

struct ModelPair {
    const char* fileModel;
    const char* device;
    const char* fixture;   // the simulated device
};

void PrintTo(const ModelPair& p, std::ostream* os)
{
    *os << p.fileModel << " file, " << p.device << " device";
}

class ForeignModelE2e : public ForeignFileE2e, public ::testing::WithParamInterface<ModelPair> {};

} // namespace

// A file of one model opened with no link, then the link to a device of
// another model: the model follows the device but the configuration stays
// the file's. "Guardar" is refused before a file name is asked, naming both
// models, and writes no file; "Escribir conf." sends nothing and reports no
// success. Closing the link and choosing the model in "Dispositivo" is the
// deliberate conversion, which then saves under the chosen model.
TEST_P(ForeignModelE2e, AnotherModelsFileIsNeitherSavedUnderTheDevicesModelNorWritten)
{
    const ModelPair c = GetParam();
    const QString fileModel = QString::fromLatin1(c.fileModel);
    const QString deviceModel = QString::fromLatin1(c.device);
    startShowingHub(deviceModel);
    ASSERT_NO_FATAL_FAILURE(startSim(QString::fromLatin1(c.fixture), 60000));

    openFromToolbar(writeModelFile(c.fileModel, QStringLiteral("Del archivo")));
    ASSERT_EQ(model.CurrentModelName, fileModel);
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_EQ(model.CurrentModelName, deviceModel);
    EXPECT_EQ(general->NameBox->text(), "Del archivo");
    prompts.messages.clear();

    int asked = 0;
    const QString relabelled = dir.filePath(QStringLiteral("relabelled.bvk"));
    app.askFilePath = [&](bool, const QStringList&) {
        ++asked;
        return relabelled;
    };
    app.saveAction()->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(relabelled));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, deviceModel);
    EXPECT_TRUE(prompts.messages[0].text.contains(
        QStringLiteral("Configuracion: %1\nModelo seleccionado: %2").arg(fileModel, deviceModel)))
        << qPrintable(prompts.messages[0].text);

    prompts.messages.clear();
    hub->Escribir->click();
    ASSERT_TRUE(waitForStatus("Error!", 6000)) << qPrintable(hub->ComStat->text());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(
        QStringLiteral("Configuracion: %1\nDispositivo conectado: %2").arg(fileModel, deviceModel)))
        << qPrintable(prompts.messages[0].text);
    EXPECT_EQ(uploadRequests(), 0);
    EXPECT_TRUE(sim->uploaded().isEmpty());

    // The user's conversion, with the link closed: the model chosen in
    // "Dispositivo" takes the configuration, which is then saved as that
    // model's file.
    hub->IniCom->click();
    ASSERT_TRUE(waitForStatus("Comunicacion no iniciada", 6000)) << qPrintable(hub->ComStat->text());
    app.core().hooks.showModelChoice();
    ModelChoiceDialog* choice = app.modelChoiceDialog();
    ASSERT_NE(choice, nullptr);
    choice->comboTarget()->setCurrentText(deviceModel);
    choice->commandChange()->click();
    prompts.messages.clear();
    app.saveAction()->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    const std::optional<IniFile> saved = IniFile::load(relabelled);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(u"General", u"VERSION"), ModelNamed(c.device).TargetProductId);
    EXPECT_EQ(saved->value(u"General", u"NOMBRE"), "Del archivo");
    EXPECT_EQ(uploadRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ForeignModelE2e,
                         ::testing::Values(ModelPair{"Bravik J400", "Sorvo VE", "sorvo_ve.txt"},
                                           ModelPair{"Sorvo VE", "Bravik J400", "j400.txt"}));

// Started on the VE (its last model), linked to a J400 without reading it:
// the defaults and the user's edit are the J400's now, and "Escribir conf."
// writes them, the device confirming the line count.
TEST_F(ForeignFileE2e, DefaultsEditedOnAnotherModelAreWrittenToTheConnectedDevice)
{
    startShowingHub(QStringLiteral("Sorvo VE"));
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("j400.txt"), 30000));
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_EQ(model.CurrentModelName, "Bravik J400");

    general->NameBox->setText(QStringLiteral("Pozo editado"));
    prompts.messages.clear();
    ASSERT_NO_FATAL_FAILURE(uploadConfig(15000));
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_TRUE(sent.contains("ID=Pozo editado"));
    EXPECT_EQ(sim->requestCount(QStringLiteral("#46")), 1);
    EXPECT_EQ(sim->requestCount(QStringLiteral("#45")), sent.size());
}
