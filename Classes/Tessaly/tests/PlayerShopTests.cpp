#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSavedGameTest.h"

namespace
{
// The sample's shop scene, which the sample's build does not list, played alone: its probe starts a new game
// with 50 coins. Under the workshop scene's camera and UI root (one unit a pixel of the 1334 x 750 frame), the
// shop's three slots sit at (-400, 200), (-200, 200) and (0, 200), three a page, and its category button
// "Goods" at (-500, -250). The goods on sale are "Blueprint-Chart" (level 2, price 25) and "Blueprint-Plan"
// (no price). A frame is two refreshes of the fixed clock, 0.04 s.
class PlayerShop : public PlayerSavedGameTest
{
protected:
    PlayerShop() : PlayerSavedGameTest("Assets/Scenes/Shop.tessaly") {}
};

// The category change selects the chart; a tap on it 0.08 s later, then one 0.8 s after that, only select
// it; the tap 0.08 s after the last buys it. The saved game, continued in a second run, holds the one chart and
// the 25 coins left.
TEST_F(PlayerShop, OnlyTheQuickSecondOfThePlayersTapsBuysAndTheSavedGameHoldsThePurchase)
{
    const char* slot = "133.5 87.5";
    const PlayerRun run = Play(50, Tap(5, "83.5 312.5") + Tap(7, slot) + Tap(27, slot) + Tap(29, slot));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    ASSERT_EQ(SaveFiles().size(), 1u) << run.output;

    const PlayerRun again = Play(3, "");
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(Occurrences(again.output, "Shop Probe: 25 coins"), 1u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "Shop Probe: holds Blueprint-Chart"), 1u) << again.output;
    // Besides it, the four starting items each of the new game's five members wears.
    for (const char* item : {"Cap", "Coat", "Charm", "Boots"})
        EXPECT_EQ(Occurrences(again.output, std::string("Shop Probe: holds Equipment-AnyMember-") + item), 5u) << item;
    EXPECT_EQ(Occurrences(again.output, "Shop Probe: holds "), 1u + 20u) << again.output;
}
} // namespace
