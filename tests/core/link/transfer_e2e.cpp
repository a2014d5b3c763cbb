// The configuration download and upload against the simulated datalogger
// over a pseudo-terminal, through the real serial port and real waits, with
// faults on the way.

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "link/read_conf.h"
#include "link/upload_driver.h"
#include "shell/clear_all_pages.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "sim/sim_config.h"
#include "sim/sim_pty.h"
#include "support/config_fixtures.h"
#include "support/scripted_prompts.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TransferE2e : public ::testing::Test {
protected:
    // Starts the simulator from a fixture of tests/data/sim, selects the
    // model and opens a cable link, device information read.
    void connect(const char* fixture, const char* modelName, bool pace = false)
    {
        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/") + QLatin1String(fixture), options, &error))
            << qPrintable(error);
        options.pace = pace;
        options.maxRunMs = 60000;
        initialLines = options.configLines;
        ASSERT_TRUE(model.TargetDeviceChange(QLatin1String(modelName)));
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        // Unpaced, the pseudo-terminal's other end reads at once; paced, the
        // line's own pace applies.
        port = std::make_unique<QtSerialPort>(pace ? QtSerialPort::LineBytesPerSecond : 0);
        link = std::make_unique<Comms>(*port, clock, prompts, device, model);
        ASSERT_TRUE(link->StartComs(sim->portPath(), QString()));
        link->ReadInfo();
        ASSERT_EQ(device.DeviceFeatures, SimFeatures(options));
        store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
    }

    void setFaults(const SimTransferFaults& faults)
    {
        sim->withDevice([&](SimDevice& d) { d.options().transfer = faults; });
    }
    // The store the download makes of the device's lines when it gets them
    // in one go, in process.
    std::unique_ptr<ConfigStore> readDirectly(const ConfigStore& working)
    {
        auto read = std::make_unique<ConfigStore>(working);
        ConfigLinesSource source(sim->configLines());
        EXPECT_TRUE(DownloadConfiguration(*read, model, device.DeviceFeatures, source));
        return read;
    }
    static QList<QByteArray> latin1(const QStringList& statements)
    {
        QList<QByteArray> out;
        for (const QString& s : statements)
            out << s.toLatin1();
        return out;
    }

    QtLinkClock clock;
    ScriptedPrompts prompts;
    DeviceState device;
    ModelState model;
    std::unique_ptr<QtSerialPort> port;
    std::unique_ptr<Comms> link;
    std::unique_ptr<SimPty> sim;
    std::unique_ptr<ConfigStore> store;
    QList<QByteArray> initialLines;
    ProgressBar bar;
};

TEST_F(TransferE2e, AnalogModelDownloadsUploadsAndDownloadsAgain)
{
    connect("pva410.txt", "Bravik PVA410");

    // The device's own configuration, into the pages' defaults.
    const auto cleared = std::make_unique<ConfigStore>(*store);
    ASSERT_TRUE(ReadConf(*link, *store));
    EXPECT_EQ(StoreDifferences(*readDirectly(*cleared), *store), "");
    EXPECT_EQ(store->GeneralSettings.DeviceName, QStringLiteral("Estacion Rio"));
    EXPECT_EQ(store->AnalogInputs[0].Interface, 1);

    // A full upload whose 40th line the device rejects: a second attempt
    // from line 000 goes through.
    setFaults({.rejectLine = 40});
    const std::unique_ptr<ConfigStore> filled = FilledStore(model);
    const UploadPlan plan = BuildUploadStatements(*filled, model, device.DeviceFeatures);
    ASSERT_TRUE(WriteConf(*link, plan, bar));
    EXPECT_EQ(sim->requestCount("#45000"), 2);
    EXPECT_EQ(sim->requestCount("#46"), 1);
    EXPECT_EQ(bar.Value, UploadProgressMax);
    EXPECT_EQ(sim->uploaded(), latin1(plan.statements));
    EXPECT_EQ(sim->configLines(), SimApplyStatements(initialLines, latin1(plan.statements), device.DeviceFeatures));

    // A line with a bad checksum after accepted lines ends the download as
    // failed, without a new request, and leaves the store as it was.
    setFaults({.corruptLine = 25, .downloadFaultTimes = -1});
    const auto before = std::make_unique<ConfigStore>(*store);
    EXPECT_FALSE(ReadConf(*link, *store));
    EXPECT_EQ(sim->requestCount("#42"), 2);
    EXPECT_EQ(StoreDifferences(*before, *store), "");

    // Without the fault, what was uploaded comes back. (The download starts
    // from the working store: what no page clears stays from it.)
    setFaults({});
    ASSERT_TRUE(ReadConf(*link, *store));
    EXPECT_EQ(sim->requestCount("#42"), 3);
    EXPECT_EQ(StoreDifferences(*readDirectly(*before), *store), "");
    EXPECT_EQ(store->GeneralSettings.DeviceName, filled->GeneralSettings.DeviceName);
    EXPECT_EQ(store->ModbusChannels[3].Name, filled->ModbusChannels[3].Name);
    EXPECT_FALSE(link->CommsBusy());
    link->CloseComs(false);
}

TEST_F(TransferE2e, ModbusModelUploadsAndDownloadsThroughLostLines)
{
    connect("j400modbus.txt", "Bravik J400 MODBUS");

    // The 100th line is lost on the way: the device counts one line less
    // than the closing request says and does not confirm; a second attempt
    // goes through.
    setFaults({.loseUploadLine = 100});
    const std::unique_ptr<ConfigStore> filled = FilledStore(model);
    const UploadPlan plan = BuildUploadStatements(*filled, model, device.DeviceFeatures);
    ASSERT_TRUE(WriteConf(*link, plan, bar));
    EXPECT_EQ(sim->requestCount("#45000"), 2);
    EXPECT_EQ(sim->requestCount("#46"), 2);
    EXPECT_EQ(sim->configLines(), SimApplyStatements(initialLines, latin1(plan.statements), device.DeviceFeatures));

    // A download answer without its 8th line: the next line carries the
    // wrong number, the request is made again and the second answer is whole.
    setFaults({.lostLine = 8});
    const auto cleared = std::make_unique<ConfigStore>(*store);
    ASSERT_TRUE(ReadConf(*link, *store));
    EXPECT_EQ(sim->requestCount("#42"), 2);
    EXPECT_EQ(StoreDifferences(*readDirectly(*cleared), *store), "");
    EXPECT_EQ(store->ModbusChannels[95].Name, filled->ModbusChannels[95].Name);
    EXPECT_EQ(store->GeneralSettings.ModbusSpeed, 19200);

    // The device falls silent after 30 lines: failed, without a new request.
    setFaults({.silentAfterLine = 30, .downloadFaultTimes = -1});
    const auto before = std::make_unique<ConfigStore>(*store);
    EXPECT_FALSE(ReadConf(*link, *store));
    EXPECT_EQ(sim->requestCount("#42"), 3);
    EXPECT_EQ(StoreDifferences(*before, *store), "");
    link->CloseComs(false);
}

// The device reads at 9600 baud and the fast-acknowledging firmware leaves
// each line a 10 ms window: the lines must not pile up unsent ahead of the
// closing request, or its answer comes too late.
TEST_F(TransferE2e, UploadAtTheLinePaceIsConfirmedOnTheFirstClosingRequest)
{
    connect("sorvo_vf.txt", "Sorvo VF", true);
    ASSERT_NE(device.DeviceFeatures & 0x400, 0);
    const UploadPlan plan = BuildUploadStatements(*store, model, device.DeviceFeatures);
    ASSERT_TRUE(WriteConf(*link, plan, bar));
    EXPECT_EQ(sim->requestCount("#45000"), 1);
    EXPECT_EQ(sim->requestCount("#46"), 1);
    EXPECT_EQ(sim->uploaded(), latin1(plan.statements));
    link->CloseComs(false);
}

} // namespace
