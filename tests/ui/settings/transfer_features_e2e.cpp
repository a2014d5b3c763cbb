// A download or upload clicked at once after the connect, against the
// simulated datalogger over a pseudo-terminal, when the device's information
// answers come damaged, cut short or not at all. Either the transfer runs by
// the features the device itself reports, or it is refused with nothing
// sent and the configuration unchanged: never a transfer by a mask the
// device did not report.

#include "link/upload_statements.h"
#include "sim/sim_config.h"
#include "support/config_fixtures.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct InfoFaultCase {
    const char* name;
    SimInfoFaults faults;   // on the information answers of the connect (and the refresh of its tick)
    bool healedBeforeTheClick;  // the faults end once the link is up: the transfer's own read is whole
    bool runs;              // the transfer runs by the device's features; else it is refused
};

// The FEATURES line of the first `times` answers (-1: every one) comes with
// its checksum off by one.
SimInfoFaults FeaturesDamaged(int times = -1)
{
    SimInfoFaults f;
    f.damagedKey = "FEATURES";
    f.times = times;
    return f;
}

// The line after FEATURES is lost in every answer: the next is out of sequence.
SimInfoFaults LineAfterFeaturesLost()
{
    SimInfoFaults f;
    f.loseAfterKey = "FEATURES";
    return f;
}

SimInfoFaults NoAnswer()
{
    SimInfoFaults f;
    f.silent = true;
    return f;
}

void PrintTo(const InfoFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

const QString kRefusal =
    QStringLiteral("No se ha podido leer la informacion del dispositivo, no se ha realizado la transferencia");

class TransferFeaturesE2e : public WindowFixture,
                            public ::testing::WithParamInterface<std::tuple<InfoFaultCase, bool>> {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik J400 MODBUS"));
        installHub();
        startProgram(true);   // ticked by hand
        app.core().hooks.showHub();
        const InfoFaultCase& c = std::get<0>(GetParam());
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("j400modbus.txt"), 120000, [&](SimOptions& o) {
            o.info = c.faults;
            features = SimFeatures(o);
        }));
    }

    int transferRequests()
    {
        return sim->requestCount(QStringLiteral("#42")) + sim->requestCount(QStringLiteral("#45"))
               + sim->requestCount(QStringLiteral("#46"));
    }

    int32_t features = 0;   // as the device reports them
};

} // namespace

// The hub connects (one tick), the user clicks "Leer conf." or "Escribir
// conf." at once, and the next tick serves it.
TEST_P(TransferFeaturesE2e, ATransferRunsByTheDevicesFeaturesOrIsRefused)
{
    const auto& [c, upload] = GetParam();
    hub->IniCom->click();
    hub->TimerComms_Timer();
    ASSERT_TRUE(device.ConnectionActive);
    ASSERT_EQ(hub->ComStat->text(), "Comunicacion iniciada");
    if (c.healedBeforeTheClick) {
        ASSERT_FALSE(device.FeaturesKnown) << "the connect's read was to fail";
        sim->withDevice([](SimDevice& d) { d.options().info = {}; });
    }

    prompts.messages.clear();
    ASSERT_TRUE((upload ? hub->Escribir : hub->Leer)->isEnabled());
    (upload ? hub->Escribir : hub->Leer)->click();
    // The configuration as the click left it ("Escribir conf." has the
    // general page store its controls first).
    const auto before = std::make_unique<ConfigStore>(app.store());
    hub->TimerComms_Timer();

    if (!c.runs) {
        EXPECT_EQ(transferRequests(), 0) << "nothing of a transfer reached the device";
        EXPECT_EQ(hub->ComStat->text(), "Error!");
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, "Bravik J400 MODBUS");
        EXPECT_EQ(prompts.messages[0].text, kRefusal);
        EXPECT_EQ(StoreDifferences(*before, app.store()), "") << "the configuration changed";
        EXPECT_TRUE(hub->Leer->isEnabled()) << "the user may try again";
        return;
    }

    ASSERT_EQ(device.ReportedFeatures(), std::optional<int32_t>(features));
    if (upload) {
        ASSERT_EQ(hub->ComStat->text(), "Configuracion escrita con exito")
            << qPrintable(prompts.messages.value(0).text);
        // The statements of the store for the features the device holds.
        QList<QByteArray> expected;
        for (const QString& s : BuildUploadStatements(*before, model, features).statements)
            expected << s.toLatin1();
        EXPECT_EQ(FirstDifference(expected, sim->uploaded()), "");
    } else {
        ASSERT_EQ(hub->ComStat->text(), "Configuracion descargada con exito");
        // The device's lines read by the features the device holds.
        auto expected = std::make_unique<ConfigStore>(*before);
        ConfigLinesSource source(sim->configLines());
        ASSERT_TRUE(DownloadConfiguration(*expected, model, features, source));
        EXPECT_EQ(StoreDifferences(*expected, app.store()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    InfoFaults, TransferFeaturesE2e,
    ::testing::Combine(
        ::testing::Values(
            // The connect's read asks again and gets the features.
            InfoFaultCase{"FeaturesDamagedOnce", FeaturesDamaged(1), false, true},
            // Every answer of the connect comes damaged; the transfer asks again.
            InfoFaultCase{"FeaturesDamagedUntilTheTransferAsks", FeaturesDamaged(), true, true},
            InfoFaultCase{"FeaturesDamagedAlways", FeaturesDamaged(), false, false},
            // The FEATURES line, then a line out of sequence, every time.
            InfoFaultCase{"RefusedAfterTheFeaturesAlways", LineAfterFeaturesLost(), false, false},
            InfoFaultCase{"EveryAnswerLost", NoAnswer(), false, false}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<InfoFaultCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Upload" : "Download");
    });
