#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The menu between battles, reached as a person reaches it: the first battle's committed taps to its
// results, then Continue, three units below the middle, and the after-battle screens' Continues (three and a
// third units down) and their last screen's To the Camp (one unit down). Under the menu's camera (orthographic, size 5:
// 37.5 points and 75 pixels a unit) its heading stands 3.9 units up and its seven buttons one unit apart from
// 2.7 units up, in the middle: Next Battle, Shop, Workshop, Mail Room, Options, To the Title, Team. The shop's
// and the workshop's Back stand at the top right (613.5, 27.5), the mail room's at (596, 27.5).
constexpr int kMenuShown = 3095;
const char* const kResultsContinue = "333.5 300";
const char* const kAfterBattleContinue = "333.5 315";
const char* const kToTheCamp = "333.5 225";

// From the results' Continue to the menu: the stage clear once its count is over, the stage's results, the
// reward reveal, the slot summary and the way on to the camp.
std::string ToTheMenuTaps()
{
    return Tap(2725, kResultsContinue) + Tap(2905, kAfterBattleContinue) + Tap(2945, kAfterBattleContinue) +
           Tap(2995, kAfterBattleContinue) + Tap(3035, kAfterBattleContinue) + Tap(3075, kToTheCamp);
}

std::string MenuButton(int row)
{
    return "333.5 " + std::to_string(187.5 - 37.5 * (2.7 - row));
}

std::string FirstBattleTaps()
{
    return ReadWholeFile(CommittedReplay("first-battle"));
}

std::string ShotLine(int frame, const std::string& name)
{
    return std::to_string(frame) + " screenshot " + name + "\n";
}

// The pixels of the band, 0.2 units high about the height in units from the middle, that are near white.
size_t BrightPixels(const Screenshot& image, double unitsUp, uint32_t left, uint32_t right)
{
    size_t bright = 0;
    const auto row = [&](double units) { return static_cast<uint32_t>(image.height * (0.5 - units / 10)); };
    for (uint32_t y = row(unitsUp + 0.2); y <= row(unitsUp - 0.2); y++)
        for (uint32_t x = left; x < right; x++)
        {
            const uint8_t* p = image.At(x, y);
            bright += p[0] >= 200 && p[1] >= 200 && p[2] >= 200 ? 1 : 0;
        }
    return bright;
}

class PlayerMenu : public GameBundleTest
{
};

// From the menu each screen opens and its Back returns to the menu, whose six buttons are drawn with their
// labels; the screens keep the game in play (their probes, which give a scene played alone a game, stay
// silent, and no second save file is started), and every text and sprite they ask for is in the bundle.
TEST_F(PlayerMenu, EachScreenOpensFromTheMenuAndItsBackReturnsThere)
{
    struct Screen
    {
        const char* scene;
        const char* back;
    };
    const Screen screens[] = {{"Shop", "613.5 27.5"}, {"Workshop", "613.5 27.5"}, {"MailRoom", "596 27.5"}};
    std::string taps = FirstBattleTaps() + ToTheMenuTaps() + ShotLine(kMenuShown, "menu");
    std::vector<std::string> order = {"SceneLoader: loading Menu"};
    int frame = kMenuShown + 10;
    for (size_t row = 0; row < 3; row++)
    {
        taps += Tap(frame, MenuButton(static_cast<int>(row) + 1).c_str()) + ShotLine(frame + 20, screens[row].scene) +
                Tap(frame + 30, screens[row].back);
        order.insert(order.end(), {std::string("ManagementMenu: to ") + screens[row].scene,
                                   std::string("SceneLoader: loading ") + screens[row].scene, "ManagementMenu: to Menu",
                                   "SceneLoader: loading Menu"});
        frame += 50;
    }
    taps += Tap(frame, MenuButton(4).c_str());
    order.insert(order.end(), {"ManagementMenu: to Options", "SceneLoader: loading Options"});
    const std::string shots = m_State.Path() + "/shots";
    // Its pictures are the screenshots it names, drawn as when every frame is; the other frames draw one in many.
    const PlayerRun run = PlayReplay(m_Bundle, m_State, m_State.Write("menu.txt", taps), frame + 20,
                                     {"--screenshot-dir", shots, "--draw-frames", kReplayDrawnFrames});
    ASSERT_TRUE(RanCleanly(run));
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output, order, missing)) << missing << "\n" << run.output;
    for (const char* silent : {"Shop Probe:", "Workshop Probe:", "MailRoom: mail", "is not loaded", "No sprite"})
        EXPECT_EQ(Occurrences(run.output, silent), 0u) << silent << "\n" << run.output;
    EXPECT_EQ(SaveFilesUnder(m_State).size(), 1u);

    const Screenshot menu = ShotIn(shots, "menu");
    ASSERT_EQ(menu.height, 750u);
    const uint32_t middle = menu.width / 2;
    for (int row = 0; row < 6; row++)
        EXPECT_GE(BrightPixels(menu, 2.7 - row, middle - 160, middle + 160), 60u) << "the label of button " << row;
    for (const Screen& screen : screens)
    {
        const Screenshot image = ShotIn(shots, screen.scene);
        ASSERT_EQ(image.height, 750u);
        EXPECT_GE(BrightPixels(image, 4.3, image.width - 260, image.width), 60u) << screen.scene << "'s Back";
    }
    // The shop's first slot, at (267, 175) in pixels, shows its goods' icon: a picture of several colours, not
    // a patch of one.
    const Screenshot shop = ShotIn(shots, "Shop");
    std::set<uint32_t> colours;
    for (uint32_t y = 145; y < 205; y++)
        for (uint32_t x = 237; x < 297; x++)
        {
            const uint8_t* p = shop.At(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GE(colours.size(), 3u) << "the first slot's icon";
}

// The won battle's reward of 30 coins is paid by the stage clear after its results, and the finished stage's
// 10 by the slot summary, once: the menu, opened after them and again after the shop, and in the next launch
// through the title's Continue, pays nothing more. The shop's Buy pays the chart's 25 of them, and the save
// holds the chart, the 15 coins left and the result settled.
TEST_F(PlayerMenu, TheBattlesRewardIsPaidOnceAndSpentInTheShop)
{
    PlayerRun run;
    ASSERT_TRUE(StartAfterReplay("menu-shop", m_Bundle, m_State, &run));
    ASSERT_TRUE(RanCleanly(run));
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 2u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "ManagementMenu: settled the result"), 0u) << run.output;

    const PlayerRun again =
        PlayReplay(m_Bundle, m_State, m_State.Write("again.txt", Tap(5, kContinue) + Tap(12, kPlay)), 60);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(Occurrences(again.output, "SceneLoader: loading Menu"), 1u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "ManagementMenu: settled"), 0u) << again.output;

    const PlayerRun probe = ProbeScene("Assets/Scenes/Workshop.tessaly", m_State, 3);
    ASSERT_EQ(probe.exitCode, 0) << probe.output << probe.errors;
    for (const char* line : {"Workshop Probe: 15 coins", "Workshop Probe: holds Blueprint-Chart",
                             "Workshop Probe: result won First Battle 95 of 30, shown"})
        EXPECT_EQ(Occurrences(probe.output, line), 1u) << line << "\n" << probe.output;
}

// The improvements that the forge offers, reached as the committed improvement replay reaches them after the
// forge is bought: the menu's Upgrades, then Improvements below its details. Under their camera one point is one
// unit: the whetstone's row stands at (-190, 95) and Buy under the price at (110, -70), (887, 515) in pixels of the
// frame. Buy shows only while there is something to buy: not before a choice, while the whetstone's 10 coins are
// asked, and not once it is bought to its two levels.
TEST_F(PlayerMenu, TheImprovementsBuyShowsOnlyWhileTheChosenOneCostsSomething)
{
    ASSERT_TRUE(StartAfterReplay("workshop-craft", m_Bundle, m_State));
    const std::string shots = m_State.Path() + "/shots";
    const std::string taps = Tap(5, kContinue) + Tap(14, kPlay) + Tap(105, "506 161.25") + Tap(135, "443.5 337.5") +
                             ShotLine(160, "open") + Tap(165, "143.5 92.5") + ShotLine(174, "chosen") +
                             Tap(180, "443.5 257.5") + ShotLine(194, "bought");
    const PlayerRun run =
        PlayReplay(m_Bundle, m_State, m_State.Write("improve.txt", taps), 200, {"--screenshot-dir", shots});
    ASSERT_TRUE(RanCleanly(run));
    // The plate's own blue, left of its label.
    const auto platePixels = [](const Screenshot& image)
    {
        size_t plate = 0;
        for (uint32_t y = 505; y < 525; y++)
            for (uint32_t x = 745; x < 785; x++)
            {
                const uint8_t* p = image.At(x, y);
                plate += std::abs(p[0] - 51) <= 4 && std::abs(p[1] - 66) <= 4 && std::abs(p[2] - 102) <= 4 ? 1 : 0;
            }
        return plate;
    };
    const Screenshot chosen = ShotIn(shots, "chosen");
    ASSERT_EQ(chosen.height, 750u);
    EXPECT_EQ(platePixels(chosen), 800u) << "Buy for the whetstone's 10 coins";
    EXPECT_EQ(platePixels(ShotIn(shots, "open")), 0u) << "Buy with nothing chosen";
    EXPECT_EQ(platePixels(ShotIn(shots, "bought")), 0u) << "Buy with nothing left to buy";
}

// Next Battle with the stage's one battle open (it was left through the pause menu) starts it afresh: its
// opening, its stage panel and the party's first turn, whose unit shows where it can move. The pause menu's
// Leave goes back to the menu. With the battle won the stage's final battle is done: Next Battle moves the
// campaign on and plays the next stage's battle, also from a save reloaded between the two; a stage not
// reached yet is never offered.
TEST_F(PlayerMenu, NextBattlePlaysTheStagesOpenBattleAfreshOrMovesOnOnceItIsWon)
{
    constexpr int kNext = kBattleOpened + 60;
    // The battle asked for again shows its stage panel once its opening is tapped through.
    constexpr int kAgainOpened = kNext + 7 + kOpeningFrames;
    const std::string taps =
        NewBattleTaps() + Tap(kBattleOpened, kStagePanelContinue) + Tap(kBattleOpened + 10, kPause) +
        Tap(kBattleOpened + 20, kLeave) + Tap(kBattleOpened + 30, kYes) + Tap(kNext, MenuButton(0).c_str()) +
        OpeningTaps(kNext + 7) + Tap(kAgainOpened, kStagePanelContinue) + Tap(kAgainOpened + 150, kPause) +
        Tap(kAgainOpened + 160, kLeave) + Tap(kAgainOpened + 170, kYes);
    // The runs are read by their logs alone, so they draw one frame in many.
    const std::vector<std::string> fewDrawn = {"--draw-frames", kReplayDrawnFrames};
    const PlayerRun run = PlayReplay(m_Bundle, m_State, m_State.Write("next.txt", taps), kAgainOpened + 205, fewDrawn);
    ASSERT_TRUE(RanCleanly(run));
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Menu", "Stage probe: the final entry is not done",
                                "ManagementMenu: to Battle, First Battle", "SceneLoader: loading Battle",
                                "GameStateHub: the battle starts", "GameStateHub: round 1: the party's phase",
                                "GridUnit: showing move cells", "SceneLoader: loading Menu"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "the battle is won"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Stage probe: moved to the next stage"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "The Narrow Pass"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading TeamReveal"), 1u) << "once for the entry\n" << run.output;

    const TemporaryFolder fresh;
    const PlayerRun won = PlayReplay(m_Bundle, fresh, m_State.Write("won.txt", FirstBattleTaps() + ToTheMenuTaps()),
                                     kMenuShown + 10, fewDrawn);
    ASSERT_EQ(won.exitCode, 0) << won.output << won.errors;
    EXPECT_EQ(Occurrences(won.output, "Stage probe"), 0u) << won.output;
    // The next launch: the title's Continue and Play, then Next Battle, whose new entry reveals the team first.
    const PlayerRun next = PlayReplay(
        m_Bundle, fresh, m_State.Write("on.txt", Tap(5, kContinue) + Tap(12, kPlay) + Tap(50, MenuButton(0).c_str())),
        90 + kTeamRevealFrames, fewDrawn);
    ASSERT_TRUE(RanCleanly(next));
    EXPECT_TRUE(AppearsInOrder(next.output,
                               {"SceneLoader: loading Menu", "Stage probe: the final entry is not done",
                                "ManagementMenu: to Battle, The Narrow Pass", "SceneLoader: loading Battle",
                                "SceneLoader: loading TeamReveal", "GameStateHub: the battle starts"},
                               missing))
        << missing << "\n"
        << next.output;
}
} // namespace

namespace
{
// The shop played first, as the shell's shop test plays it, with the loading and menu scenes behind it:
// its probe starts a new game of 50 coins. Under the shop's camera (size 1, UI root one unit a pixel) its
// Goods button stands at (83.5, 312.5) in points, Buy below the chart's price at (483.5, 287.5) and Back at
// (613.5, 27.5). A frame is two ticks of 0.02 s.
class PlayerMenuShop : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_Bundle =
            BuildBundleFromContent(m_State,
                                   {{{PlaySceneAlone("").first,
                                      R"("scenes": ["Assets/Scenes/Shop.tessaly", "Assets/Scenes/Loading.tessaly",
                                     "Assets/Scenes/Menu.tessaly"])"}},
                                    {},
                                    {}},
                                   error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    PlayerRun Play(int frames, const std::string& taps)
    {
        return RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input",
                          m_State.Write("taps.txt", taps)},
                         m_State.Path());
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
};

// The chart bought with Buy costs its 25 coins; Back writes the game before the menu loads, and the next
// launch continues a game that holds the chart and the 25 coins left.
TEST_F(PlayerMenuShop, CoinsSpentInTheShopStaySpentAfterTheMenuAndARelaunch)
{
    const PlayerRun run = Play(40, Tap(5, "83.5 312.5") + Tap(10, "483.5 287.5") + Tap(15, "613.5 27.5"));
    ASSERT_TRUE(RanCleanly(run));
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(
        run.output, {"ManagementMenu: to Menu", "GameDataStore: saving after", "SceneLoader: loading Menu"}, missing))
        << missing << "\n"
        << run.output;
    ASSERT_EQ(SaveFilesUnder(m_State).size(), 1u);

    const PlayerRun again = Play(3, "");
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(Occurrences(again.output, "Shop Probe: 25 coins"), 1u) << again.output;
    EXPECT_EQ(Occurrences(again.output, "Shop Probe: holds Blueprint-Chart"), 1u) << again.output;
}
} // namespace
