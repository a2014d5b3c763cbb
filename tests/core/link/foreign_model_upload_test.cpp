// A configuration reaches only a device of the model it was built for.

#include "link/framing.h"
#include "link/upload_driver.h"
#include "link_fixture.h"
#include "settings/comms_hub_link.h"
#include "shell/clear_all_pages.h"
#include "support/fake_hub_link.h"
#include "support/store_fixtures.h"

#include <memory>

namespace {

// Product numbers the devices report.
constexpr int16_t VeNumber = 1;
constexpr int16_t Rx5Number = 4;
constexpr int16_t J400Number = 6;

} // namespace

TEST(ForeignModelUpload, TheStoreTheSelectionAndTheDeviceMustAgree)
{
    struct Case {
        const char* source;     // the model of the device or file the store was read from; "": defaults
        const char* selected;
        int16_t productId;      // as the device reported it
        bool refused;
    };
    const Case cases[] = {
        {"Bravik RX5", "Bravik RX5", Rx5Number, false},
        {"Bravik RX5", "Bravik RX5", 0, false},    // the device named no model: the selection counts
        {"Bravik RX5", "Bravik RX5", -1, false},   // an information read that failed
        {"Sorvo VE", "Bravik J400", J400Number, true},   // a VE file over a J400 link
        {"Bravik J400", "Sorvo VE", VeNumber, true},     // a J400 file over a VE link
        {"Sorvo VE", "Bravik J400", 0, true},
        {"Bravik J400", "Bravik J400", VeNumber, true},  // the device is not the selected model
        {"", "Bravik J400", J400Number, false},          // defaults follow the model the link selected
        {"", "Bravik J400", VeNumber, true},             // ... but not a device of another model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " / " + c.selected + " / " + std::to_string(c.productId));
        auto store = std::make_unique<ConfigStore>();
        store->SourceModel = QString::fromLatin1(c.source);
        DeviceState device;
        device.ProductId = c.productId;
        EXPECT_EQ(!ForeignModelUpload(*store, ModelNamed(c.selected), device).isEmpty(), c.refused);
    }

    auto store = std::make_unique<ConfigStore>();
    store->SourceModel = QStringLiteral("Sorvo VE");
    DeviceState device;
    device.ProductId = J400Number;
    EXPECT_EQ(ForeignModelUpload(*store, ModelNamed("Bravik J400"), device),
              QStringLiteral("La configuracion es de un modelo distinto del dispositivo conectado, no se ha enviado "
                             "nada\nConfiguracion: Sorvo VE\nDispositivo conectado: Bravik J400\nLea la configuracion "
                             "del dispositivo o abra un archivo de configuracion de su modelo"));
}

namespace {

// The hub's link over a scripted device that takes every upload.
class ForeignModelLinkTest : public LinkTest {
protected:
    ForeignModelLinkTest()
    {
        ClearAllPages(*store, model);   // the RX5 selected at start-up
        store->GeneralSettings.DeviceName = QStringLiteral("Pozo RX5");
        // As a download from an RX5 leaves it.
        store->SourceModel = model.CurrentModelName;
        port.otherLine = [this](const QByteArray& line) {
            const std::optional<QByteArray> held = DecodeReplyLine(line);
            if (held && held->startsWith("#46"))
                port.deliverFrame(QStringLiteral("#B91"), 20);
        };
    }

    // The device reports a J400, and the model follows it as the hub does
    // when the link opens; the store is left as it was.
    void connectJ400()
    {
        openCable();
        device.ProductId = J400Number;
        device.FeaturesKnown = true;   // its information read came whole
        ASSERT_TRUE(model.TargetDeviceChange(QStringLiteral("Bravik J400")));
    }

    int uploadLines() const
    {
        int n = 0;
        for (const QString& r : port.requests())
            n += r.startsWith(QLatin1String("#45")) || r.startsWith(QLatin1String("#46")) ? 1 : 0;
        return n;
    }

    std::unique_ptr<ConfigStore> store = std::make_unique<ConfigStore>();
    FixedPcClock pc;
    CommsHubLink link{comms, *store, model, pc};
};

} // namespace

// The previous device's configuration under the new device's model, kept by
// a download that failed, is refused and nothing is sent; the device's own
// configuration, once downloaded, goes.
TEST_F(ForeignModelLinkTest, AStoreOfThePreviousDeviceIsNeverUploaded)
{
    ASSERT_NO_FATAL_FAILURE(connectJ400());
    EXPECT_FALSE(link.readConf({}));   // the device does not answer "#42"
    EXPECT_EQ(store->GeneralSettings.DeviceName, "Pozo RX5");

    prompts.messages.clear();
    EXPECT_FALSE(link.writeConf({}));
    EXPECT_EQ(uploadLines(), 0);
    ProgressBar bar;
    EXPECT_FALSE(WriteConf(comms, *store, bar));
    EXPECT_EQ(uploadLines(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, "Bravik J400");
    EXPECT_TRUE(prompts.messages[0].text.contains("Configuracion: Bravik RX5\nDispositivo conectado: Bravik J400"))
        << qPrintable(prompts.messages[0].text);

    port.onRequest(QStringLiteral("#42"), {QStringLiteral("#BD000DNAME,Pozo J400"), QStringLiteral("#BD")}, 20);
    ASSERT_TRUE(link.readConf({}));
    EXPECT_EQ(store->SourceModel, "Bravik J400");
    EXPECT_TRUE(link.writeConf({}));
    EXPECT_TRUE(port.requests().contains(QStringLiteral("#45000ID=Pozo J400")));
}

// Defaults with the user's edits hold nothing of any device: after the link
// switched the model they are the connected device's, and are written.
TEST_F(ForeignModelLinkTest, DefaultsEditedBeforeConnectingAreWrittenToTheConnectedModel)
{
    ClearAllPages(*store, model);
    store->GeneralSettings.DeviceName = QStringLiteral("Pozo nuevo");
    ASSERT_NO_FATAL_FAILURE(connectJ400());
    EXPECT_TRUE(link.writeConf({}));
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    EXPECT_TRUE(port.requests().contains(QStringLiteral("#45000ID=Pozo nuevo")));
}

// The hub's link builds and sends nothing by a mask the device did not
// report: with the features unknown, neither transfer starts.
TEST_F(ForeignModelLinkTest, NothingIsTransferredByFeaturesTheDeviceDidNotReport)
{
    ASSERT_NO_FATAL_FAILURE(connectJ400());
    ClearAllPages(*store, model);
    device.FeaturesKnown = false;
    port.onRequest(QStringLiteral("#42"), {QStringLiteral("#BD000DNAME,Pozo J400"), QStringLiteral("#BD")}, 20);
    EXPECT_FALSE(link.writeConf({}));
    EXPECT_FALSE(link.readConf({}));
    EXPECT_TRUE(port.requests().isEmpty()) << qPrintable(port.requests().join(' '));
    EXPECT_NE(store->GeneralSettings.DeviceName, "Pozo J400");
}
