/*
 * Checks how a stored channel mode becomes a view, a help topic and a caption, how a stored number
 * becomes a list item, and how titles and output commands are written. The mode cases chain
 * ViewOfMode into HelpTopicOfView, so a wrong view also shows as a wrong topic.
 */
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
    // Item numbers start at 0: with sixteen addresses 15 is the last one, and anything outside
    // gives -1, no selection.
    EXPECT_EQ(ListItemOf(15, AddressCount), 15);
    EXPECT_EQ(ListItemOf(16, AddressCount), -1);
    EXPECT_EQ(ListItemOf(-1, GroupCount), -1);
    EXPECT_EQ(ListItemOf(0, IoNumberCount), 0);
}

TEST(EModularView, TitleAndOutputCommands)
{
    // Upper-casing stands for a translation and shows which text passes through it; an empty
    // TranslateFn leaves the Spanish text unchanged.
    const TranslateFn upper = [](const QString& s) { return s.toUpper(); };
    EXPECT_EQ(ChannelTitle(0, {}), "CANAL  0");
    EXPECT_EQ(OutputCommandText(0, upper),
              "COMANDOS DISPONIBLES PARA ESTA SALIDA:\nACTIVAR SALIDA: EXP0=1\nDESACTIVAR SALIDA: EXP0=0\n"
              "ACTIVAR SALIDA 5 SEGUNDOS: EXP0=1,T=5");
    EXPECT_TRUE(OutputCommandText(95, {}).endsWith("Activar salida 5 segundos: EXP95=1,T=5"));
}
