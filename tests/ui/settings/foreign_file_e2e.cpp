// A configuration file of another model and the connected device, through
// the window against the simulated J400 over a pseudo-terminal.

#include "settings/general_page.h"

#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "support/store_fixtures.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ForeignFileE2e : public WindowFixture {
protected:
    ForeignFileE2e() : WindowFixture(0) {}

    // A Sorvo VE configuration file with a name of its own; its path.
    QString writeVeFile()
    {
        const QString path = dir.filePath(QStringLiteral("sorvo_ve.bvk"));
        const ModelState ve = ModelNamed("Sorvo VE");
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, ve);
        store->GeneralSettings.DeviceName = QStringLiteral("Estacion VE");
        ScriptedPrompts quiet;
        EXPECT_TRUE(SaveConfigFile(path, *store, ve, quiet));
        return path;
    }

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
    configure(QStringLiteral("Bravik J400"));
    installProgram();
    startProgram(false);
    app.core().hooks.showHub();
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
    ASSERT_TRUE(waitForStatus("Error!", 15000)) << qPrintable(hub->ComStat->text());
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
