#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSavedGameTest.h"

namespace
{
// The sample's workshop scene, which the sample's build does not list, played alone. Its probe starts a new
// game in the player's data folder with 50 coins, two "Material-Ore" and one "Material-Herb". Its UI root is
// scaled 1/375 under an orthographic camera of size 1, so one unit is one pixel of the 1334 x 750 frame and
// (x, y) is touched at (333.5 + x / 2, 187.5 - y / 2) of the 667 x 375-point view. The workshop screen
// opens from a button at (-500, 300); its tabs Specials and Packs sit at (-500, 150) and (-500, 0); the
// craft button of the recipe panel at (0, -200) sends the screen's tab message to the shown page; the pack
// page's buy button is at (300, -200). The one recipe, of tab C's filter, makes "Blueprint-Plan" from two
// ore and one herb; the one pack costs 30 and draws "Supply-Tonic" (weight 1) or "Material-Herb" (weight 3).
class PlayerWorkshop : public PlayerSavedGameTest
{
protected:
    PlayerWorkshop() : PlayerSavedGameTest("Assets/Scenes/Workshop.tessaly") {}
};

// Open, tab C, craft (0.83 s of bar), tab B, buy (3 s of draws); the game is written as the player leaves.
// A second run continues the saved game: the probe logs what the profile read back from the file through
// the items' save texts, and the money left.
TEST_F(PlayerWorkshop, TapsCraftTheRecipeAndOpenThePackAndTheSavedStoreHoldsWhatTheyMade)
{
    const std::string touches = Tap(5, "83.5 37.5") + Tap(20, "83.5 112.5") + Tap(35, "333.5 287.5") +
                                Tap(110, "83.5 187.5") + Tap(125, "483.5 287.5");
    const PlayerRun run = Play(330, touches);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "GameDataStore: saving after"), 1u) << run.output;
    ASSERT_EQ(SaveFiles().size(), 1u) << run.output;

    const PlayerRun again = Play(3, "");
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(Occurrences(again.output, "Exception"), 0u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "Workshop Probe: 20 coins"), 1u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "Workshop Probe: holds Blueprint-Plan"), 1u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "Workshop Probe: holds Material-Ore"), 0u) << "the recipe took both";
    // The herb the recipe took is gone; any herb now held came out of the pack.
    EXPECT_EQ(Occurrences(again.output, "Workshop Probe: holds Supply-Tonic") +
                  Occurrences(again.output, "Workshop Probe: holds Material-Herb"),
              5u)
        << again.output;
    // Besides them, the four starting items each of the new game's five members wears.
    for (const char* item : {"Cap", "Coat", "Charm", "Boots"})
        EXPECT_EQ(Occurrences(again.output, std::string("Workshop Probe: holds Equipment-AnyMember-") + item), 5u)
            << item;
    EXPECT_EQ(Occurrences(again.output, "Workshop Probe: holds "), 6u + 20u) << again.output;
}
} // namespace
