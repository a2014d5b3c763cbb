/*
 * Checks the factory test: its serial counter, the parser for test replies, and whole runs for
 * four board families against a simulated board. A sequence test typically opens a board, loads
 * passing readings, overrides the ones it wants judged, and calls runTest, which builds a
 * FactoryTest, records what its hooks report and returns the verdict. The assertions then compare
 * operator messages, the requests that reached the board, the stored counter and the number of
 * close requests. Overrides have to come after SetPassingBoard, and loops that judge each pass on
 * its own clear the shared records first.
 */
#include "core/tools/factory_test_fixture.h"

#include "shell/text_forms.h"

namespace {

// The loops over this list reuse one fixture, so each pass has to clear what the previous family
// left in it.
constexpr FactoryTestKind kKinds[] = {FactoryTestKind::VE, FactoryTestKind::RX6, FactoryTestKind::VF,
                                      FactoryTestKind::J400};

QString KindName(FactoryTestKind kind)
{
    return QString::fromLatin1(ModelOf(kind));
}

// ---- serial counter and test replies ---------------------------------------------

TEST(FactorySerialTest, CounterAdvancesModuloTenThousandAfterTheDate)
{
    // The serial is the date written as one number followed by the new count in four digits. A
    // stored 41 gives 240514 and 0042; 9999 wraps to 0000 and stores "0"; 12.6 is rounded to 13
    // and becomes 14. A stored -5 gives 9996, which is -4 modulo 10000.
    struct Case {
        const char* stored;   // nullptr: no counter yet
        QDate today;
        const char* serial;
        const char* next;
    } cases[] = {
        {nullptr, QDate(2024, 5, 14), "2405140001", "1"},
        {"41", QDate(2024, 5, 14), "2405140042", "42"},
        {"9999", QDate(2024, 12, 31), "2412310000", "0"},
        {"12.6", QDate(2030, 1, 2), "3001020014", "14"},
        // The year 2009 loses its leading zero, as the number is written.
        {"0", QDate(2009, 3, 4), "903040001", "1"},
        // A counter that is not a number or is negative starts again.
        {"abc", QDate(2024, 5, 14), "2405140001", "1"},
        {"-5", QDate(2024, 5, 14), "2405149996", "9996"},
    };
    for (const Case& c : cases) {
        // A new store for each row, so no count carries over from the row before.
        MemorySettingsStore counter;
        // With nullptr the key is left out altogether, which is the state of a PC that has made no
        // serial yet.
        if (c.stored)
            counter.setValue(QStringLiteral("NS"), QString::fromLatin1(c.stored));
        // This call also stores the new count, so it has to come before the check of "NS" below.
        EXPECT_EQ(NextFactorySerial(counter, c.today), QLatin1String(c.serial)) << (c.stored ? c.stored : "none");
        EXPECT_EQ(counter.value(QStringLiteral("NS")), QLatin1String(c.next));
    }
}

// Fields are counted from 1 with "#0B" as the first. The reply needs eleven of them, and one bad
// field rejects the whole reply instead of leaving part of the values filled.
TEST(FactoryTestReplyTest, ReadsFieldsTwoToElevenOrNothing)
{
    // The true argument scales the analog fields by 0.0024475 volts per count, so 1000 becomes
    // 2.4475. The charge voltage of 4.25 is taken as it stands.
    const std::optional<FactoryTestValues> ve =
        ParseFactoryTestReply(QStringLiteral("#0B,5,0,1000,0,0,0,0,4.25,2.5,0"), true);
    ASSERT_TRUE(ve);
    EXPECT_EQ(ve->TestInputs, 5);
    EXPECT_FLOAT_EQ(ve->TestAnalog[0], 1000 * 0.0024475f);
    EXPECT_FLOAT_EQ(ve->ChargeVoltage, 4.25f);
    EXPECT_EQ(ve->TestGsmStatus, 2);   // halves go to the even neighbour

    // With false the analog fields stay as sent, fractions included. The twelfth field, "extra",
    // is ignored.
    const std::optional<FactoryTestValues> raw =
        ParseFactoryTestReply(QStringLiteral("#0B,170,0,382.5,266,0,0,0,0,1,0,extra"), false);
    ASSERT_TRUE(raw);
    EXPECT_FLOAT_EQ(raw->TestAnalog[0], 382.5f);

    // In order: an empty reply, a refusal, another header, ten fields instead of eleven, a letter
    // in an analog field, an empty input field, and an input value of 40000, which is more than a
    // signed 16-bit number can hold.
    for (const char* bad : {"", "#BE1", "#0A,5,0,0,0,0,0,0,0,1,0", "#0B,5,0,0,0,0,0,0,0,1",
                            "#0B,5,0,0,x,0,0,0,0,1,0", "#0B,,0,0,0,0,0,0,0,1,0", "#0B,40000,0,0,0,0,0,0,0,1,0"})
        EXPECT_FALSE(ParseFactoryTestReply(QString::fromLatin1(bad), true)) << bad;
}

// ---- the sequences against the simulated board ----------------------------------

class FactorySequenceTest : public FactoryTestFixture {
protected:
    // Runs one test from start to verdict and blocks until it ends. Anything meant to happen
    // during the run must be scheduled beforehand or from within `run`, because the FactoryTest
    // exists only inside this call.
    QString runTest(FactoryTestKind kind)
    {
        FactoryTest test(kind, comms, counter, prompts, pc);
        // The hook only counts the request and leaves the link open, so tests can tell a requested
        // close from a lost link.
        test.hooks.closeLink = [this] { ++closeRequests; };
        test.hooks.serialShown = [this](const QString& serial) { shownSerial = serial; };
        test.hooks.status = [this](const QString& text) { statuses << text; };
        // Called after the hooks are set and before the start, so a test can change options such
        // as skipKeys or keyWaitMs in time.
        configure(test);
        const QString verdict = run ? run(test) : test.run();
        // Copied here because the FactoryTest is destroyed on return.
        values = test.values();
        return verdict;
    }

    // Does nothing by default, so runTest can call it without a check. A value assigned by a test
    // stays in force for its later runTest calls.
    std::function<void(FactoryTest&)> configure = [](FactoryTest&) {};
    // When set, it replaces the plain test.run() and must call it itself. It gives a test access
    // to the FactoryTest before the start and after the verdict.
    std::function<QString(FactoryTest&)> run;
    int closeRequests = 0;
    QString shownSerial;
    QStringList statuses;
    FactoryTestValues values;
};

TEST_F(FactorySequenceTest, PassingBoardOfEveryFamilyGetsItsSerialAndPasses)
{
    for (FactoryTestKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind).toStdString());
        sim.records.clear();
        prompts.messages.clear();
        statuses.clear();
        closeRequests = 0;
        // With the counter empty, each family starts at 1, which is why the same serial 2405140001
        // is expected four times.
        counter.values.clear();
        // The RX6 reports a missing serial number as -1, the others as 0.
        openBoard(kind, kind == FactoryTestKind::RX6 ? "-1" : "0");
        SetPassingBoard(sim, prompts, kind);

        EXPECT_EQ(runTest(kind), QLatin1String(FactoryVerdictPassed));
        EXPECT_EQ(statuses.value(0), QLatin1String("Iniciando..."));
        EXPECT_EQ(statuses.last(), QLatin1String(FactoryVerdictPassed));
        EXPECT_EQ(SimWrittenSerials(sim), QList<QByteArray>{"2405140001"});
        EXPECT_EQ(shownSerial, QLatin1String("2405140001"));   // read back from the board
        EXPECT_EQ(counter.value(QStringLiteral("NS")), QLatin1String("1"));
        EXPECT_FALSE(comms.CommsBusy());

        // Operator notices only: no check failed.
        QStringList expected;
        if (kind == FactoryTestKind::RX6)
            expected = {"Conecte la bateria", "Desconecte la tension de red"};
        if (kind == FactoryTestKind::VE)
            expected = {"Compruebe que la tension del polimetro es menor de 50mV"};
        if (kind == FactoryTestKind::VF)
            expected = {"Desconecte el cable de diagnostico y compruebe que la tension del polimetro es menor de 50mV"};
        // The whole list is compared, so a single extra failure message breaks the test. For the
        // J400 the list must be empty.
        EXPECT_EQ(messageTexts(), expected);

        // The VE and VF boards go idle and the link is closed; the RX6 link is
        // closed; the J400 link stays open.
        const QList<QByteArray> idle = kind == FactoryTestKind::VE ? QList<QByteArray>{"F5"}
            : kind == FactoryTestKind::VF                          ? QList<QByteArray>{"FB"}
                                                                   : QList<QByteArray>{};
        EXPECT_EQ(SimIdleRequests(sim), idle);
        EXPECT_EQ(closeRequests, kind == FactoryTestKind::J400 ? 0 : 1);
    }
}

// Spoils three of the eight steps and checks that the run reports each bad value and still goes
// through the remaining steps.
TEST_F(FactorySequenceTest, VeStepsDriveEachOutputAndJudgeEveryWindow)
{
    openBoard(FactoryTestKind::VE);
    SetPassingBoard(sim, prompts, FactoryTestKind::VE);
    // Step 1 reads input mask 4 and A1 at 0.71 V (290 counts); step 4 reads A3
    // at 2.4847 V, just below its window; step 7 reads A3 at 0.7024 V, just
    // above "at most 0.7".
    SimSetTestReading(sim, "VO0=12", SimTestReply(4, 1880, 290, 0, 0));
    SimSetTestReading(sim, "VO3=12", SimTestReply(160, 0, 0, 0, 1015.2));
    SimSetTestReading(sim, "VO2=24", SimTestReply(80, 0, 0, 3555, 287));
    EXPECT_EQ(runTest(FactoryTestKind::VE), QLatin1String(FactoryVerdictFailed));

    const QStringList shown = messageTexts();
    // The list is indexed below, so a shorter one must stop the test here. It may be longer,
    // because operator notices land in the same list.
    ASSERT_GE(shown.size(), 4);
    EXPECT_EQ(shown[0], QStringLiteral("Error en S0, se esperaba 5, lectura= 4"));
    // The expected text is computed with the same float product and number format as the reading,
    // so it does not hang on how 290 * 0.0024475 happens to be rounded.
    EXPECT_EQ(shown[1], QStringLiteral("Error en A1, se esperaba < 0.7, lectura=") + BlankNumber(290 * 0.0024475f));
    EXPECT_EQ(shown[2], QStringLiteral("Error en A3, se esperaba 2.5, lectura=") + BlankNumber(1015.2f * 0.0024475f));
    EXPECT_EQ(shown[3], QStringLiteral("Error en A3, se esperaba < 0.7, lectura=") + BlankNumber(287 * 0.0024475f));

    // All outputs off before each step and after it; the steps in order.
    QList<QByteArray> steps;
    // The all-off settings are dropped here, leaving eight: each output once with 12, then each
    // once with 24.
    for (const QByteArray& s : SimTestSettings(sim))
        if (s != "VO0=0;VO1=0;VO2=0;VO3=0")
            steps << s;
    EXPECT_EQ(steps, (QList<QByteArray>{"VO0=12", "VO1=12", "VO2=12", "VO3=12", "VO0=24", "VO1=24", "VO2=24", "VO3=24"}));
    // A failed run still writes the serial number and closes the link.
    EXPECT_EQ(SimWrittenSerials(sim).size(), 1);
    EXPECT_EQ(closeRequests, 1);
}

// Rows at the very ends of a window must pass, and rows just outside it must fail with the exact
// message.
TEST_F(FactorySequenceTest, UnscaledWindowsIncludeTheirEnds)
{
    // J400: battery and analog windows, ends included; RX6: probe window.
    struct Case {
        // The J400 rows take the battery from 11.4 to 12.2, the first analog value from 377 to 387
        // and the second from 261 to 271, that is 5 either side of 382 and 266. The third row is
        // just outside all three. The messages call the first value A1 and the second A0, so a0 =
        // 376 appears as "Error A1".
        FactoryTestKind kind;
        const char* vbat;
        double a0;
        double a1;
        QStringList messages;
    } cases[] = {
        {FactoryTestKind::J400, "11.4", 377, 271, {}},
        {FactoryTestKind::J400, "12.2", 387, 261, {}},
        {FactoryTestKind::J400, "12.3", 376, 272,
         {"Error en lectura de tension de alimentacion, se esperaba 12, lectura= 12.3", "Error A1 se esperaba 382, lectura= 376",
          "Error A0 se esperaba 266, lectura= 272"}},
        {FactoryTestKind::RX6, "7.2", 5, 0, {}},
        {FactoryTestKind::RX6, "7.2", 40.5, 0, {"Error temperatura de sonda fuera de rango, lectura= 40.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vbat);
        sim.records.clear();
        prompts.messages.clear();
        // The serial "77" marks the board as already numbered, so the run must not write one.
        QList<QByteArray> info = BoardInfo(c.kind, "77");
        info.last() = QByteArray("RSSI,18");
        // Replaces a line by position, so this depends on the order in which BoardInfo lists its
        // lines.
        info[4] = "VBAT," + QByteArray(c.vbat);
        // Set before the link opens and ReadInfo runs, because the battery voltage judged later
        // comes from these lines.
        sim.options().infoLines = info;
        open(KindName(c.kind));
        comms.ReadInfo();
        SetPassingBoard(sim, prompts, c.kind);
        if (c.kind == FactoryTestKind::J400) {
            SimSetTestReading(sim, "OUT0=0", SimTestReply(1, c.a0, c.a1, 0, 0));
        } else {
            // The input masks 170 and 85 are opposite bit patterns for outputs off and on. The
            // probe value is in both readings, yet the 40.5 row expects a single message, so a
            // second judgement of the probe would show up here.
            SimSetTestReading(sim, "OUT0=0;OUT1=0", SimTestReply(170, c.a0, 0, 0, 0));
            SimSetTestReading(sim, "OUT0=1;OUT1=1", SimTestReply(85, c.a0, 0, 0, 0));
        }
        const QString verdict = runTest(c.kind);
        QStringList failures = messageTexts();
        // Drops the two RX6 operator prompts so that only failure messages are compared; for the
        // J400 these lines change nothing.
        failures.removeAll(QStringLiteral("Conecte la bateria"));
        failures.removeAll(QStringLiteral("Desconecte la tension de red"));
        EXPECT_EQ(failures, c.messages);
        EXPECT_EQ(verdict, QLatin1String(c.messages.isEmpty() ? FactoryVerdictPassed : FactoryVerdictFailed));
        // A board that has a serial number keeps it.
        EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
    }
}

// A refused start must leave no trace: no serial written, no count used up, no reading requested
// and no close asked for.
TEST_F(FactorySequenceTest, WrongFirstReplyStopsWithoutSerialOrReadings)
{
    for (FactoryTestKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind).toStdString());
        sim.records.clear();
        prompts.messages.clear();
        closeRequests = 0;
        openBoard(kind);
        SetPassingBoard(sim, prompts, kind);
        const int refused = kind == FactoryTestKind::RX6 ? 2 : 1;   // the RX6 sends its probe setting first
        // The number says which setting gets the "#BE0" answer. It is 2 for the RX6, because its
        // probe setting must be accepted before the first real test setting is refused.
        SimRefuseTestSettings(sim, refused);

        EXPECT_EQ(runTest(kind), QLatin1String(FactoryVerdictFailed));
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Error al iniciar el test, respuesta=#BE0")});
        EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
        // The refused setting must be the last one sent; a larger count would mean that the run
        // carried on.
        EXPECT_EQ(SimTestSettings(sim).size(), refused);
        // The prefix covers the "#F4" readings as well as the "#F6" serial write.
        for (const QString& request : received())
            EXPECT_FALSE(request.startsWith(QLatin1String("#F"))) << request.toStdString();
        EXPECT_TRUE(counter.value(QStringLiteral("NS")).isEmpty());
        EXPECT_EQ(closeRequests, 0);
    }
}

// A bad reading costs one message and the verdict, but the steps after it still run.
TEST_F(FactorySequenceTest, MissingOrMalformedReadingFailsOnlyItsStep)
{
    openBoard(FactoryTestKind::J400);
    SetPassingBoard(sim, prompts, FactoryTestKind::J400);
    // The battery step's reading is fine; the reading with output 0 on does
    // not come at all (three tries); the one with it off is cut short. The
    // passing readings before them are never judged in their place.
    SimQueueTestReplies(sim, {SimTestReply(0, 0, 0, 0, 0), "", "", "", "#0B,1,0,382"});
    // The queue is used up in order: one good battery reading, three empty answers for the step
    // with the output on, then a reply of four fields for the step with it off.
    EXPECT_EQ(runTest(FactoryTestKind::J400), QLatin1String(FactoryVerdictFailed));
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Error, lectura de test no valida, respuesta="),
                                           QStringLiteral("Error, lectura de test no valida, respuesta=#0B,1,0,382")}));
    // The run goes on: MODBUS, GSM and the serial number.
    EXPECT_EQ(SimWrittenSerials(sim).size(), 1);
}

TEST_F(FactorySequenceTest, GsmCheckWaitsForTheModemAndNamesItsState)
{
    // State 0 is read again until it changes, up to 11 readings in total. States 1 and 9 pass, and
    // 6 fails at the first reading without a retry.
    struct Case {
        QList<int> states;   // GSM state of the successive GSM readings
        QStringList messages;
        int readings;
    } cases[] = {
        {{0, 0, 1}, {}, 3},
        {{9}, {}, 1},
        {{6}, {"Error, Gsm SIM no presente"}, 1},
        {QList<int>(11, 0), {"Error, Gsm inicializando"}, 11},
    };
    for (const Case& c : cases) {
        sim.records.clear();
        prompts.messages.clear();
        openBoard(FactoryTestKind::VF);
        QList<QByteArray> replies;
        for (int state : c.states)
            replies << SimTestReply(0, 0, 0, 0, 0, 0, state);
        SimQueueTestReplies(sim, replies);
        // Without the key steps the run makes no other readings, so the number of "#F4" requests
        // below equals the number of GSM readings.
        configure = [](FactoryTest& test) { test.skipKeys = true; };
        // Starts at -1 so that a hook that was never called cannot pass for a reported level.
        int signal = -1;
        // runTest does not set the signalLevel hook, so it is added here just before the run. The
        // lambda refers to the local `signal`, so it is replaced on each pass of the loop.
        run = [&signal](FactoryTest& test) {
            test.hooks.signalLevel = [&signal](int level) { signal = level; };
            return test.run();
        };
        runTest(FactoryTestKind::VF);
        QStringList failures = messageTexts();
        // removeLast needs a non-empty list. The notice arrives even when the GSM check fails.
        failures.removeLast();   // the closing notice
        EXPECT_EQ(failures, c.messages);
        EXPECT_EQ(received().count(QStringLiteral("#F4")), c.readings);
        // The level is reported in the failing cases too.
        EXPECT_EQ(signal, 18);
    }
}

// The port disappears while a run is waiting, and the run must end by itself, release the link and
// write no serial.
TEST_F(FactorySequenceTest, LinkLostMidRunEndsTheRunForEveryFamily)
{
    for (FactoryTestKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind).toStdString());
        sim.records.clear();
        prompts.messages.clear();
        closeRequests = 0;
        openBoard(kind);
        // VF: no key is ever pressed, so the run sits in its first key wait.
        if (kind != FactoryTestKind::VF)
            SetPassingBoard(sim, prompts, kind);
        // Scheduled before runTest because that call does not return until the run is over; the
        // callback fires during one of its waits.
        clock.scheduleIn(8000, [this] { port.vanish(); });
        EXPECT_EQ(runTest(kind), QLatin1String(FactoryVerdictFailed));
        EXPECT_LT(clock.nowMs(), 60000);
        EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
        // The link is already gone, so the run must not ask for it to be closed.
        EXPECT_EQ(closeRequests, 0);
        EXPECT_FALSE(comms.CommsBusy());
    }
}

// The keys are expected in the order 1, 16, 4, 2, 32, 8. The third queued reading satisfies the
// first key and the fourth satisfies the second; the other four time out one after another with a
// reading of 0.
TEST_F(FactorySequenceTest, VfKeyStepsWaitForEachKeyWithinALimit)
{
    openBoard(FactoryTestKind::VF);
    // Keys 1 and 2 are pressed after a few readings; the others never come.
    SimQueueTestReplies(sim, {SimTestReply(0, 0, 0, 0, 0), SimTestReply(0, 0, 0, 0, 0), SimTestReply(1, 0, 0, 0, 0),
                              SimTestReply(16, 0, 0, 0, 0)});
    // The limit holds for each key separately, so the four missing keys take about 20 seconds on
    // the fixture's clock.
    configure = [](FactoryTest& test) { test.keyWaitMs = 5000; };
    EXPECT_EQ(runTest(FactoryTestKind::VF), QLatin1String(FactoryVerdictFailed));
    // Only the first four messages belong to the key steps; the ones from later steps are left out
    // of the comparison.
    const QStringList failures = messageTexts().mid(0, 4);
    EXPECT_EQ(failures, (QStringList{QStringLiteral("Error, tecla no detectada, se esperaba 4, lectura= 0"),
                                     QStringLiteral("Error, tecla no detectada, se esperaba 2, lectura= 0"),
                                     QStringLiteral("Error, tecla no detectada, se esperaba 32, lectura= 0"),
                                     QStringLiteral("Error, tecla no detectada, se esperaba 8, lectura= 0")}));
    // One "Ok" for each of the two keys that were detected.
    EXPECT_EQ(statuses.count(QStringLiteral("Ok")), 2);

    // Skipped keys: from the battery check straight to the GSM check.
    sim.records.clear();
    statuses.clear();
    configure = [](FactoryTest& test) { test.skipKeys = true; };
    // The verdict is ignored here, since only the order of the first two statuses matters.
    runTest(FactoryTestKind::VF);
    EXPECT_EQ(statuses.mid(0, 2), (QStringList{QStringLiteral("Iniciando..."), QStringLiteral("Comprobando GSM...")}));
}

// Cancelling gives the failed verdict and no serial, but leaves the link open and free for other
// operations.
TEST_F(FactorySequenceTest, CancelStopsTheRunAtItsNextWait)
{
    openBoard(FactoryTestKind::VE);
    SetPassingBoard(sim, prompts, FactoryTestKind::VE);
    run = [this](FactoryTest& test) {
        // The callback holds a reference to `test`, so the run must still be going when it fires
        // after 5 seconds.
        clock.scheduleIn(5000, [&test] { test.cancel(); });
        return test.run();
    };
    EXPECT_EQ(runTest(FactoryTestKind::VE), QLatin1String(FactoryVerdictFailed));
    // The run must be over less than 5 seconds after the cancel.
    EXPECT_LT(clock.nowMs(), 10000);
    EXPECT_TRUE(SimWrittenSerials(sim).isEmpty());
    EXPECT_TRUE(comms.isOpen());
    EXPECT_FALSE(comms.CommsBusy());
}

// A refused run returns an empty string, so a caller can tell it from both the passed and the
// failed verdict.
TEST_F(FactorySequenceTest, RunRefusesWhileTheLinkIsBusyOrClosed)
{
    openBoard(FactoryTestKind::J400);
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_EQ(runTest(FactoryTestKind::J400), QString());
    // Released first, as otherwise the busy link would hide whether a closed link is refused as
    // well.
    other.reset();
    comms.CloseComs(false);
    EXPECT_EQ(runTest(FactoryTestKind::J400), QString());
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(FactorySequenceTest, SerialCounterAdvancesOnEveryStartedRun)
{
    // Two boards the same day: serials one apart, though the first already
    // had its number and gets no "#F6"; then a refused start leaves the
    // counter alone.
    counter.setValue(QStringLiteral("NS"), QStringLiteral("41"));
    QStringList made;
    for (const QByteArray serial : {"123", "0"}) {
        openBoard(FactoryTestKind::J400, serial);
        SetPassingBoard(sim, prompts, FactoryTestKind::J400);
        // The serial made for the run is read inside the hook, before runTest destroys the
        // FactoryTest.
        run = [&made](FactoryTest& test) {
            const QString verdict = test.run();
            made << test.testSerial();
            return verdict;
        };
        runTest(FactoryTestKind::J400);
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("2405140042"), QStringLiteral("2405140043")}));
    // The records are not cleared between the two boards, so a write for board "123" would appear
    // here as a second entry.
    EXPECT_EQ(SimWrittenSerials(sim), QList<QByteArray>{"2405140043"});

    SimRefuseTestSettings(sim, 1);
    runTest(FactoryTestKind::J400);
    // The two runs above took 42 and 43; the refused third one must not move the counter to 44.
    EXPECT_EQ(counter.value(QStringLiteral("NS")), QLatin1String("43"));
}

TEST_F(FactorySequenceTest, Rx6ChargingAndSerialRules)
{
    // The voltage falls below 0.1 V only at the 21st reading: the first
    // charging check fails; the second passes at once.
    QList<QByteArray> charge(20, SimTestReply(0, 22, 0, 0, 0, 3.0));
    // The 0.05 V reading comes too late for the first charging check. The second one then finds
    // 4.19 V, which is accepted as 4.2.
    charge << SimTestReply(0, 22, 0, 0, 0, 0.05) << SimTestReply(0, 22, 0, 0, 0, 4.19);
    // For the RX6 only "-1" means that no serial is stored. "0" and text such as "R6X" count as
    // existing numbers and are kept.
    struct Case {
        QByteArray serial;
        bool written;
    } cases[] = {{"-1", true}, {"0", false}, {"R6X", false}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial.constData());
        sim.records.clear();
        prompts.messages.clear();
        openBoard(FactoryTestKind::RX6, c.serial);
        SetPassingBoard(sim, prompts, FactoryTestKind::RX6);
        if (first) {
            // Written after SetPassingBoard so that these readings are the ones the run uses up.
            // Only the first row gets them.
            sim.records["test.queue"] = charge;
        }
        const QString verdict = runTest(FactoryTestKind::RX6);
        // The first row fails its charging check and still gets its serial, so the write does not
        // depend on the verdict.
        EXPECT_EQ(SimWrittenSerials(sim).size(), c.written ? 1 : 0);
        if (first) {
            EXPECT_EQ(verdict, QLatin1String(FactoryVerdictFailed));
            EXPECT_EQ(messageTexts().value(0), QStringLiteral("Error en circuito de carga, la tension no baja"));
            EXPECT_FALSE(messageTexts().contains(QStringLiteral("Error en circuito de carga, la tension no alcanza 4.2v")));
        }
        first = false;
    }
    // Mains still present: the failure input stays low.
    sim.records.clear();
    prompts.messages.clear();
    openBoard(FactoryTestKind::RX6, "-1");
    SetPassingBoard(sim, prompts, FactoryTestKind::RX6);
    // SetPassingBoard's handler plays the operator and changes the board when a prompt appears.
    // Without it the prompt to disconnect the mains has no effect.
    prompts.onMessage = {};
    runTest(FactoryTestKind::RX6);
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("Error en deteccion fallo de red")));
}

// Only "#0800258" is compared, so ",77" after it does no harm. The failure message shows the reply
// as received, which may be empty.
TEST_F(FactorySequenceTest, J400ModbusLoopBackJudgesTheFirstEightCharacters)
{
    struct Case {
        const char* reply;
        const char* message;   // nullptr: passes
    } cases[] = {{"#0800258", nullptr}, {"#0800258,77", nullptr}, {"#0800123", "Error MODBUS se esperaba 258, lectura=#0800123"},
                 {"", "Error MODBUS se esperaba 258, lectura="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        sim.records.clear();
        prompts.messages.clear();
        openBoard(FactoryTestKind::J400);
        SetPassingBoard(sim, prompts, FactoryTestKind::J400);
        // Set after SetPassingBoard, which also prepares the board for a passing MODBUS step.
        SimSetModbusTestReply(sim, c.reply);
        runTest(FactoryTestKind::J400);
        EXPECT_EQ(messageTexts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    }
}

} // namespace
