#pragma once

#include "core/link/requests_fixture.h"
#include "shell/settings_store.h"
#include "sim/sim_factory_test.h"
#include "support/fake_hub_link.h"
#include "tools/factory_test.h"

#include <QCoreApplication>

// A board on the bench jig that passes every check of its family's sequence.
// The operator's part (connecting the battery, disconnecting the mains) is
// played when the sequence asks for it.
inline void SetPassingBoard(SimDevice& sim, ScriptedPrompts& prompts, FactoryTestKind kind)
{
    switch (kind) {
    case FactoryTestKind::VE: {
        // 4.6 V, 8.7 V and 2.5 V in counts of 2.4475 mV.
        const int masks[4] = {5, 10, 80, 160};
        for (int volts : {12, 24}) {
            for (int o = 0; o < 4; ++o) {
                double a[4] = {0, 0, 0, 0};
                a[o] = o == 3 ? 1021 : volts == 12 ? 1880 : 3555;
                SimSetTestReading(sim, "VO" + QByteArray::number(o) + '=' + QByteArray::number(volts),
                                  SimTestReply(masks[o], a[0], a[1], a[2], a[3]));
            }
        }
        break;
    }
    case FactoryTestKind::RX6:
        // The charging voltage drops, then rises; then the jig's readings.
        SimQueueTestReplies(sim, {SimTestReply(0, 22, 0, 0, 0, 0.05), SimTestReply(0, 22, 0, 0, 0, 4.3)});
        SimSetTestReading(sim, "OUT0=1;OUT1=1", SimTestReply(85, 22, 0, 0, 0));
        SimSetTestReading(sim, "OUT0=0;OUT1=0", SimTestReply(170, 22, 0, 0, 0));
        prompts.onMessage = [&sim](const ScriptedPrompts::Shown& shown) {
            if (shown.text == QLatin1String("Desconecte la tension de red"))
                SimSetTestReading(sim, "OUT0=0;OUT1=0", SimTestReply(170 | 256, 22, 0, 0, 0));
        };
        break;
    case FactoryTestKind::VF:
        // The operator presses the six keys in turn.
        SimQueueTestReplies(sim, {SimTestReply(1, 0, 0, 0, 0), SimTestReply(16, 0, 0, 0, 0), SimTestReply(4, 0, 0, 0, 0),
                                  SimTestReply(2, 0, 0, 0, 0), SimTestReply(32, 0, 0, 0, 0), SimTestReply(8, 0, 0, 0, 0)});
        break;
    case FactoryTestKind::J400:
        SimSetTestReading(sim, "OUT0=1", SimTestReply(2, 382, 266, 0, 0));
        SimSetTestReading(sim, "OUT0=0", SimTestReply(1, 382, 266, 0, 0));
        break;
    }
}

// The device information a fresh board reports: its serial number and a
// battery voltage that passes the family's check.
inline QList<QByteArray> BoardInfo(FactoryTestKind kind, const QByteArray& serial)
{
    const QByteArray vbat = kind == FactoryTestKind::J400 ? "12" : "7.2";
    return {"PRODUCT_ID,1", "VERSION,212", "FEATURES,0", "SERIAL," + serial, "VBAT," + vbat, "RSSI,18"};
}

inline const char* ModelOf(FactoryTestKind kind)
{
    switch (kind) {
    case FactoryTestKind::VE: return "Sorvo VE";
    case FactoryTestKind::RX6: return "Bravik RX6";
    case FactoryTestKind::VF: return "Sorvo VF";
    case FactoryTestKind::J400: return "Bravik J400";
    }
    return "";
}

// A factory test on a cable link to the simulated board, in virtual time.
class FactoryTestFixture : public SimLinkTest {
protected:
    // Opens the link to a board of this family that reports this serial
    // number, and reads its information as the hub does when connecting.
    void openBoard(FactoryTestKind kind, const QByteArray& serial = "0")
    {
        sim.options().infoLines = BoardInfo(kind, serial);
        open(QString::fromLatin1(ModelOf(kind)));
        comms.ReadInfo();
        requestsBefore = sim.requestCount();
    }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const ScriptedPrompts::Shown& shown : prompts.messages)
            out << shown.text;
        return out;
    }

    MemorySettingsStore counter;
    FixedPcClock pc;   // 14 May 2024
};
