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
// The team screen as a person reaches it: the committed menu replay (the first battle, its results, the menu,
// the shop) writes the game, and a second launch goes through the title's Continue and Play to the menu,
// whose seventh button, Team, stands 3.3 units below the middle. The team scene's UI root has one unit a
// pixel of the 1334 x 750 frame: the member tabs stand at x -560 from y 210 down 80 apart, Statistics at
// (-560, -230), the portrait at (-280, 40), the statistics' values from (260, 110) down 45 apart, and Back at
// the top right (613.5, 27.5 in points), as on the shop.
constexpr const char* kTeamButton = "333.5 311.25";
constexpr const char* kStatistics = "53.5 302.5";
constexpr const char* kBack = "613.5 27.5";
// The menu's Shop; the shop's Equipment category, its first slot and Buy; the team screen's first row of
// what fits the chosen slot (at (-330, 60)) and Equip (at (300, -320)).
constexpr const char* kShopButton = "333.5 123.75";
constexpr const char* kShopEquipment = "183.5 312.5";
constexpr const char* kShopFirstSlot = "133.5 87.5";
constexpr const char* kShopBuy = "483.5 287.5";
constexpr const char* kFirstRow = "168.5 157.5";
constexpr const char* kEquip = "483.5 347.5";

std::string MemberTab(int member)
{
    return "53.5 " + std::to_string(82.5 + 40 * member);
}

std::string ShotLine(int frame, const std::string& name)
{
    return std::to_string(frame) + " screenshot " + name + "\n";
}

// The pixels of the rectangle (frame pixels, y down) that differ from the screen's background.
size_t DrawnPixels(const Screenshot& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    const int background[3] = {20, 26, 41};
    size_t drawn = 0;
    for (uint32_t y = top; y < bottom; y++)
        for (uint32_t x = left; x < right; x++)
        {
            const uint8_t* p = image.At(x, y);
            drawn += std::abs(p[0] - background[0]) > 8 || std::abs(p[1] - background[1]) > 8 ||
                             std::abs(p[2] - background[2]) > 8
                         ? 1
                         : 0;
        }
    return drawn;
}

// A digest of the rectangle's pixels, to tell two members' pictures apart.
std::string RegionDigest(const Screenshot& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    std::string bytes;
    for (uint32_t y = top; y < bottom; y++)
        for (uint32_t x = left; x < right; x++)
            bytes.append(reinterpret_cast<const char*>(image.At(x, y)), 3);
    return Fnv1a64Text(bytes);
}

// The colours of the rectangle's pixels: an item's icon on its plate shows three or more (its outline and
// its own), a plain patch on it two at most.
size_t DistinctColours(const Screenshot& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    std::set<uint32_t> colours;
    for (uint32_t y = top; y < bottom; y++)
        for (uint32_t x = left; x < right; x++)
        {
            const uint8_t* p = image.At(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return colours.size();
}

class PlayerTeam : public GameBundleTest
{
};

// The Team button opens the team screen on the game in play: each tab shows its member (the statistics, the
// actor's portrait and texts change with the member), and Back returns to the menu, all without an exception,
// a missing table or a sprite the atlases lack.
TEST_F(PlayerTeam, TheMenusTeamButtonShowsEachMemberAndBackReturnsToTheMenu)
{
    ASSERT_TRUE(StartAfterReplay("menu-shop", m_Bundle, m_State));

    // Each screen is given 60 frames to load and settle before its next tap.
    const std::string taps = Tap(5, kContinue) + Tap(12, kPlay) + ShotLine(50, "menu") + Tap(60, kTeamButton) +
                             ShotLine(110, "equipment") + Tap(120, kStatistics) + ShotLine(150, "first") +
                             Tap(160, MemberTab(2).c_str()) + ShotLine(190, "third") + Tap(200, kBack) +
                             ShotLine(260, "back");
    const std::string shots = m_State.Path() + "/shots";
    const PlayerRun run =
        PlayReplay(m_Bundle, m_State, m_State.Write("team.txt", taps), 270, {"--screenshot-dir", shots});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(ExceptionLines(run.output + run.errors), std::vector<std::string>()) << run.output;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Menu", "ManagementMenu: to Team", "SceneLoader: loading Team",
                                "ManagementMenu: to Menu", "SceneLoader: loading Menu"},
                               missing))
        << missing << "\n"
        << run.output;
    for (const char* silent : {"is not loaded", "No sprite", "no clip named"})
        EXPECT_EQ(Occurrences(run.output, silent), 0u) << silent << "\n" << run.output;

    const Screenshot menu = ShotIn(shots, "menu");
    ASSERT_EQ(menu.height, 750u);
    EXPECT_GE(DrawnPixels(menu, 507, 595, 827, 651), 10000u) << "the Team button's plate and label";

    const Screenshot firstMember = ShotIn(shots, "first");
    const Screenshot third = ShotIn(shots, "third");
    ASSERT_EQ(third.height, 750u);
    for (const Screenshot* image : {&firstMember, &third})
    {
        EXPECT_GE(DrawnPixels(*image, 357, 295, 417, 375), 400u) << "the portrait";
        EXPECT_GE(DrawnPixels(*image, 827, 240, 1027, 560), 600u) << "the statistics' values";
    }
    EXPECT_NE(RegionDigest(firstMember, 357, 295, 417, 375), RegionDigest(third, 357, 295, 417, 375))
        << "the third member's portrait is another actor's";
    EXPECT_NE(RegionDigest(firstMember, 400, 100, 1200, 150), RegionDigest(third, 400, 100, 1200, 150))
        << "the name line names the third member";
    const Screenshot equipment = ShotIn(shots, "equipment");
    EXPECT_GE(DrawnPixels(equipment, 300, 150, 1000, 260), 20000u) << "the six equipment slots";
    // The worn cap in the head slot and beside its name: the items' icons, not the plates' white patch tinted.
    EXPECT_GE(DistinctColours(equipment, 347, 185, 387, 225), 3u) << "the head slot's icon";
    EXPECT_GE(DistinctColours(equipment, 757, 335, 797, 375), 3u) << "the worn item's icon";
    EXPECT_EQ(RegionDigest(ShotIn(shots, "back"), 0, 0, 1334, 750), RegionDigest(menu, 0, 0, 1334, 750))
        << "Back shows the menu as it was";
}

// The 15 coins the menu replay leaves buy the shop's helm; on the team screen it is the first member's
// choice for the head, where the cap is worn. Equip puts it on, and the next launch shows the helm worn. The worn
// item's name stands at (300, 20).
TEST_F(PlayerTeam, AnItemBoughtInTheShopIsWornFromTheTeamScreenAndStaysWorn)
{
    ASSERT_TRUE(StartAfterReplay("menu-shop", m_Bundle, m_State));

    const std::string shots = m_State.Path() + "/shots";
    const std::string taps = Tap(5, kContinue) + Tap(12, kPlay) + Tap(50, kShopButton) + Tap(100, kShopEquipment) +
                             Tap(120, kShopFirstSlot) + Tap(150, kShopBuy) + Tap(180, kBack) + Tap(230, kTeamButton) +
                             ShotLine(280, "before") + Tap(290, kFirstRow) + ShotLine(310, "chosen") +
                             Tap(320, kEquip) + ShotLine(350, "equipped") + Tap(360, kBack);
    const PlayerRun run =
        PlayReplay(m_Bundle, m_State, m_State.Write("buy.txt", taps), 400, {"--screenshot-dir", shots});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(ExceptionLines(run.output + run.errors), std::vector<std::string>()) << run.output;

    const PlayerRun again = PlayReplay(
        m_Bundle, m_State,
        m_State.Write("again.txt", Tap(5, kContinue) + Tap(12, kPlay) + Tap(60, kTeamButton) + ShotLine(110, "again")),
        120, {"--screenshot-dir", shots});
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(ExceptionLines(again.output + again.errors), std::vector<std::string>()) << again.output;

    const auto wornName = [&](const char* name) { return RegionDigest(ShotIn(shots, name), 787, 340, 1147, 372); };
    EXPECT_NE(wornName("before"), wornName("chosen")) << "the row shows the helm in place of the worn cap";
    EXPECT_EQ(wornName("chosen"), wornName("equipped")) << "the helm, now worn";
    EXPECT_EQ(wornName("equipped"), wornName("again")) << "the helm is worn in the next launch";
}
} // namespace
