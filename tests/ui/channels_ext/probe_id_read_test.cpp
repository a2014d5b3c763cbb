/*
 * Clicks the probe page's read button and follows the answer into the boxes and the store. SetUp
 * seeds probe 0 with two known addresses, so any write shows as a difference from them.
 * onDeviceLine runs inside click(), while the read waits for its answer, which lets a test observe
 * or change the page halfway. prompts gathers the messages raised, and leave() comes before checks
 * on what the page stores.
 */
#include "channel_ext_fixture.h"

#include "sim/sim_requests.h"

#include <QPushButton>
#include <QRadioButton>

// "Leer ID" on the probe page, against the simulated datalogger.
class ProbeIdReadTest : public ChannelExtPagesTest {
protected:
    void SetUp() override
    {
        start("Bravik RX5");
        // Seeded before loadPages(), so the page opens on these values.
        store().OneWireProbes[0].UseProbeId = true;
        store().OneWireProbes[0].Address1 = QStringLiteral("001.001.001.001");
        store().OneWireProbes[0].Address2 = QStringLiteral("002.002.002.002");
        app.loadPages();
        go(QStringLiteral("E_OneWire_0"));
        page = pages.oneWire;
        ASSERT_TRUE(page->BotonLeerId->isEnabled());
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : prompts.messages)
            texts << m.text;
        return texts;
    }

    OneWirePage* page = nullptr;
};

TEST_F(ProbeIdReadTest, GoodReplyFillsTheBoxesWhileThePageIsLocked)
{
    openLink();
    bool lockedDuringRead = false;
    onDeviceLine = [&](const QByteArray&) {
        lockedDuringRead = !page->isEnabled() && !app.window().tree()->isEnabled() && comms.CommsBusy();
    };
    page->BotonLeerId->click();
    EXPECT_TRUE(lockedDuringRead);
    // click() returns when the read is over, so the lock must already be released here.
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Recuerde que solo debe haber una sonda conectada")});
    EXPECT_EQ(prompts.messages.value(0).title, model.CurrentModelName);
    // The identifier's eight numbers are split four and four: 040 to 003 go to ID0, 004 to 007 to
    // ID1.
    EXPECT_EQ(page->ID0->text(), QStringLiteral("040.001.002.003"));
    EXPECT_EQ(page->ID1->text(), QStringLiteral("004.005.006.007"));
    leave();
    EXPECT_EQ(store().OneWireProbes[0].Address1, QStringLiteral("040.001.002.003"));
    EXPECT_EQ(store().OneWireProbes[0].Address2, QStringLiteral("004.005.006.007"));
}

TEST_F(ProbeIdReadTest, MissingOrMalformedReplyIsReportedAndChangesNothing)
{
    const struct {
        QByteArray answer;
        const char* message;
    } cases[] = {
        {"", "El equipo no ha respondido"},
        {"#05040,001,002,003", "Respuesta del equipo no valida"},
        {"#05040,001,002,003,004,005,006,999", "Respuesta del equipo no valida"},
        {"#BE1", "Respuesta del equipo no valida"},
    };
    openLink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.constData());
        // Cleared in each round so that the reminder is message 0 and the error is message 1.
        prompts.messages.clear();
        SimSetAnswer(sim, "#FA", c.answer);
        page->BotonLeerId->click();
        // value(1) gives an empty text when no second message came, so a silent failure shows up
        // as a mismatch.
        EXPECT_EQ(messageTexts().value(1), QString::fromLatin1(c.message));
        EXPECT_EQ(page->ID0->text(), QStringLiteral("001.001.001.001"));
        EXPECT_TRUE(page->isEnabled());
    }
}

TEST_F(ProbeIdReadTest, ClosedOrBusyLinkIsRefusedWithoutSending)
{
    page->BotonLeerId->click();
    // The whole list is compared: a refused click must not show the single-probe reminder either.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("No hay comunicacion con el equipo")});
    openLink();
    prompts.messages.clear();
    {
        // The link counts as busy until this scope closes, so the click has to come before the
        // brace.
        CommsBusyScope other(comms);
        page->BotonLeerId->click();
    }
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("El equipo esta ocupado con otra operacion")});
    EXPECT_EQ(requestsSinceOpen(), 0);
    EXPECT_EQ(page->ID0->text(), QStringLiteral("001.001.001.001"));
}

// The identifier belongs to the probe shown when the read began, even when
// something shows another probe while the device is answering.
TEST_F(ProbeIdReadTest, SwitchingProbeDuringTheReadKeepsTheIdentifierWithItsProbe)
{
    store().OneWireProbes[2].Address1 = QStringLiteral("009.009.009.009");
    app.loadPages();
    openLink();
    onDeviceLine = [&](const QByteArray&) {
        onDeviceLine = nullptr;
        page->ChangeIndex(2);
    };
    page->BotonLeerId->click();
    EXPECT_EQ(page->index(), 2);
    EXPECT_EQ(page->ID0->text(), QStringLiteral("009.009.009.009"));
    // Checked before leave(): the page now shows probe 2, so the read itself must have written to
    // probe 0's record.
    EXPECT_EQ(store().OneWireProbes[0].Address1, QStringLiteral("040.001.002.003"));
    EXPECT_EQ(store().OneWireProbes[0].Address2, QStringLiteral("004.005.006.007"));
    EXPECT_TRUE(store().OneWireProbes[0].UseProbeId);
    // Stores the probe on screen, number 2, whose own address must survive the read made for probe
    // 0.
    leave();
    EXPECT_EQ(store().OneWireProbes[2].Address1, QStringLiteral("009.009.009.009"));
}
