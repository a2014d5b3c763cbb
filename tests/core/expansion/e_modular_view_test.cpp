#include "expansion/e_modular_view.h"

#include <gtest/gtest.h>

using namespace E_Modular;

// The view and help topic of each stored mode; a mode outside the list shows
// the page of a channel that is not enabled.
TEST(EModularView, ModesPickViewsAndHelpTopics)
{
    const struct {
        int mode;
        int view;
        const char* topic;
    } cases[] = {{0, 0, "ExpNone"},   {1, 1, "ExpDigital"}, {2, 2, "ExpFlow"}, {3, 3, "ExpCounter"},
                 {4, 4, "ExpAnalog"}, {5, 5, "ExpDigOut"},  {7, 0, "ExpNone"}, {-1, 0, "ExpNone"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.mode);
        EXPECT_EQ(ViewOfMode(k.mode), k.view);
        EXPECT_EQ(HelpTopicOfView(ViewOfMode(k.mode)), k.topic);
    }
    EXPECT_EQ(ModeCaptions().size(), ModeCount);
    EXPECT_EQ(ModeCaptions()[4], "ENTRADA ANALOG.");
}

TEST(EModularView, ListItemsAndValuesOutsideThem)
{
    EXPECT_EQ(AddressItems().join(""), "0123456789ABCDEF");
    EXPECT_EQ(ListItemOf(15, AddressCount), 15);
    EXPECT_EQ(ListItemOf(16, AddressCount), -1);
    EXPECT_EQ(ListItemOf(-1, GroupCount), -1);
    EXPECT_EQ(ListItemOf(0, IoNumberCount), 0);
}

TEST(EModularView, TitleAndOutputCommands)
{
    const TranslateFn upper = [](const QString& s) { return s.toUpper(); };
    EXPECT_EQ(ChannelTitle(0, {}), "CANAL  0");
    EXPECT_EQ(OutputCommandText(0, upper),
              "COMANDOS DISPONIBLES PARA ESTA SALIDA:\nACTIVAR SALIDA: EXP0=1\nDESACTIVAR SALIDA: EXP0=0\n"
              "ACTIVAR SALIDA 5 SEGUNDOS: EXP0=1,T=5");
    EXPECT_TRUE(OutputCommandText(95, {}).endsWith("Activar salida 5 segundos: EXP95=1,T=5"));
}

TEST(EModularView, CounterEntries)
{
    const struct {
        const char* text;
        CounterEntry::Kind kind;
        int32_t value;
    } cases[] = {
        {"1500", CounterEntry::Valid, 1500},
        {" -3 ", CounterEntry::Valid, -3},
        {"2147483647", CounterEntry::Valid, 2147483647},
        {"-2147483648", CounterEntry::Valid, -2147483647 - 1},
        {"2147483648", CounterEntry::OutOfRange, 0},
        {"-99999999999", CounterEntry::OutOfRange, 0},
        {"", CounterEntry::NotANumber, 0},
        {"12.5", CounterEntry::NotANumber, 0},
        {"1,5", CounterEntry::NotANumber, 0},
        {"abc", CounterEntry::NotANumber, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const CounterEntry e = ParseCounterEntry(QString::fromLatin1(k.text));
        EXPECT_EQ(e.kind, k.kind);
        EXPECT_EQ(e.value, k.value);
    }
}
