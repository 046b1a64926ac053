#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The frames of the end-turns replay the tests read back. The run on the fixed clock is the same up to a frame
// whatever frame it stops at, so one run to the last of them, naming each as it goes, gives every test its
// frame's picture and the output up to it: the replay plays once for the suite instead of once a test.
constexpr int kEndTurnsFrames[] = {2276, 2446, 2544, 2916};

std::string EndTurnsReplay()
{
    return std::string(TESSALY_CONTENT_DIR) + "/../Classes/Tessaly/tests/fixtures/end-turns.txt";
}

// The replay's lines with a screenshot line for each frame read back, after that frame's own lines.
std::string WithNamedFrames(const std::string& replay)
{
    std::istringstream lines(ReadWholeFile(replay));
    std::string named;
    size_t next = 0;
    const size_t count = std::size(kEndTurnsFrames);
    for (std::string line; std::getline(lines, line);)
    {
        const bool event = !line.empty() && line[0] != '#';
        for (; event && next < count && std::stoi(line) > kEndTurnsFrames[next]; next++)
            named += std::to_string(kEndTurnsFrames[next]) + " screenshot frame-" +
                     std::to_string(kEndTurnsFrames[next]) + "\n";
        named += line + "\n";
    }
    for (; next < count; next++)
        named +=
            std::to_string(kEndTurnsFrames[next]) + " screenshot frame-" + std::to_string(kEndTurnsFrames[next]) + "\n";
    return named;
}

// The one run of the end-turns replay, played by the first test that reads one of its frames; its folder holds
// the named frames' pictures.
struct EndTurnsRun
{
    TemporaryFolder folder;
    PlayerRun run;
    bool played = false;
};

// The first battle with End Turn tapped every six frames and the sage's question left to its wait, read back
// at chosen frames. The battle camera is
// orthographic of size 5, so 75 pixels a unit of the 1334 x 750 frame about its centre (667, 375). The first
// board is 8 x 6 cells, its root at (-3.5, -2.5), so cell (c, r) is centred at (404.5 + 75 c, 562.5 - 75 r); each
// cell's tile is 24 texels at three pixels a texel, 72 pixels wide, its interior flat but for five speckles,
// leaving a 3-pixel line between tiles where the board map's meadow (70, 118, 52) shows, as it does for 0.3 units
// around the board; beyond it the clear colour (0.09, 0.11, 0.15). Units stand 0.01 below their
// cell's centre, their 24-texel frames centred there.
class PlayerBattleFrame : public GameBundleTest
{
protected:
    // The replay played to the given frame, read back, with what the player printed.
    void PlayTo(int frame, Screenshot& image, std::string* output = nullptr,
                const std::string& replay = EndTurnsReplay())
    {
        const bool shared =
            replay == EndTurnsReplay() &&
            std::find(std::begin(kEndTurnsFrames), std::end(kEndTurnsFrames), frame) != std::end(kEndTurnsFrames);
        if (shared)
        {
            ASSERT_NO_FATAL_FAILURE(PlayEndTurns());
            const EndTurnsRun& once = EndTurns();
            ASSERT_EQ(once.run.exitCode, 0) << once.run.output << once.run.errors;
            // What it printed by the end of the frame: up to the line that names the frame's picture.
            const std::string name = "frame-" + std::to_string(frame);
            const std::string line = "-> frame " + std::to_string(frame) + ": screenshot " + name + " in ";
            const size_t at = once.run.output.find(line);
            ASSERT_NE(at, std::string::npos) << once.run.output;
            const std::string upTo = once.run.output.substr(0, once.run.output.find('\n', at));
            ExpectEverySprite(upTo);
            if (output != nullptr)
                *output = upTo;
            ASSERT_NO_FATAL_FAILURE(ReadPlayerFrame(once.folder.Path() + "/shots/" + name + ".png", image));
            return;
        }
        const TemporaryFolder state;
        const std::string path = state.Path() + "/battle.png";
        const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--input", replay, "--fixed-dt", "0.0333333", "--frames",
                                         std::to_string(frame), "--screenshot", path},
                                        state.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        if (output != nullptr)
            *output = run.output;
        ExpectEverySprite(run.output);
        ASSERT_NO_FATAL_FAILURE(ReadPlayerFrame(path, image));
    }

private:
    static EndTurnsRun& EndTurns()
    {
        static EndTurnsRun once;
        return once;
    }

    void PlayEndTurns()
    {
        EndTurnsRun& once = EndTurns();
        if (once.played)
            return;
        const std::string& state = once.folder.Path();
        once.run =
            RunPlayer({"--bundle", m_Bundle, "--input",
                       once.folder.Write("end-turns.txt", WithNamedFrames(EndTurnsReplay())), "--fixed-dt", "0.0333333",
                       "--frames", std::to_string(std::end(kEndTurnsFrames)[-1]), "--screenshot-dir", state + "/shots"},
                      state);
        once.played = true;
    }

    static void ExpectEverySprite(const std::string& output)
    {
        EXPECT_EQ(Occurrences(output, "No sprite "), 0u) << "every frame the battle asks for is in the sheet\n"
                                                         << output;
    }
};

// The 2276th frame, after the sage's question has waited its minute unanswered: the party's first round, a
// member's turn near cell (3, 1), its move cells marked, End Turn shown, the three raiders in from their gates.
TEST_F(PlayerBattleFrame, TheBoardItsUnitsAndEndTurnDrawOnTheMapsMeadow)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayTo(2276, image));
    ExpectPixels(image,
                 {
                     {"the clear colour above the board", 5, 5, 23, 28, 38},
                     {"the clear colour below the board", 1200, 700, 23, 28, 38},
                     // The board spans x 368.5-965.5 and y 150.5-599.5, its meadow x 344.5-989.5.
                     {"the meadow left of the board", 366, 375, 70, 118, 52},
                     {"the clear colour right of the board", 1000, 375, 23, 28, 38},
                     // Cell (0, 0), centred at (404.5, 562.5): column + row even, the light grass (92, 140, 76).
                     {"cell (0, 0)'s light tile", 404, 562, 92, 140, 76},
                     // Cell (5, 0), centred at (779.5, 562.5): odd, the dark grass (78, 124, 66).
                     {"cell (5, 0)'s dark tile", 779, 562, 78, 124, 66},
                     // Tile (0, 0) ends at 368.5 + 72 = 440.5 and tile (1, 0) begins at 443.5.
                     {"the meadow between cells (0, 0) and (1, 0)", 442, 562, 70, 118, 52},
                     // The grunt at the North Gate, cell (5, 5), centred at (779.5, 187.5): its frame's top-left corner
                     // at (743.5, 152.25); texel (11, 15), in its tunic (96, 60, 110) in both of its breathing frames,
                     // whichever way it faces, covers x 776.5-779.5, y 197.25-200.25.
                     {"the grunt's tunic on cell (5, 5)", 778, 198, 96, 60, 110},
                     // The scout's move cells, marked in the board's walk colour (0.45, 0.75, 1): cell (4, 0), light
                     // grass, under the mark's interior, white at alpha 96 / 255 tinted by it: 92 + (114.75 - 92)
                     // 0.376, 140 + (191.25 - 140) 0.376, 76 + (255 - 76) 0.376.
                     {"the walk mark on cell (4, 0)", 704, 562, 100, 159, 143},
                     // End Turn at (-6.4, -0.2), 75 pixels a unit from the frame's centre: (187, 390). Its slate plate
                     // (0.2, 0.26, 0.4), 74 x 36 widget pixels at two pixels each, spans x 113-261, y 354-426; its
                     // label in the middle.
                     {"End Turn's plate", 120, 360, 51, 66, 102},
                 },
                 1);
}

// The target ring's colour (1, 0.4, 0.32), alone or over the cell's red highlight, in the cell's box.
size_t RingPixels(const Screenshot& image, int column, int row)
{
    const auto ring = [](const uint8_t* rgba)
    { return rgba[0] >= 225 && rgba[1] >= 90 && rgba[1] <= 115 && rgba[2] >= 65 && rgba[2] <= 95; };
    const uint32_t left = static_cast<uint32_t>(368.5 + 75 * column) + 1;
    const uint32_t top = static_cast<uint32_t>(526.5 - 75 * row) + 1;
    return CountPixels(image, left, top, left + 72, top + 72, ring);
}

// The raiders reach the party in the first wave's second round: at the 2544th frame the vanguard on cell
// (2, 2) took 5 from the grunt beside it, and its number stands over it in pure red (the damage colour
// (1, 0, 0) on the font's white). The glyph "5" has 17 white texels; at the label's font size 80 over the
// font's 6-pixel lines, the popup's grown scale 0.12 and the units' 0.04, a texel is 80 / 6 x 0.12 x 0.04 x
// 75 = 4.8 pixels a side, so about 17 x 4.8^2 = 390 pixels, and nothing else in the frame is pure red: the scout's
// number from the blow before has faded. In the foes' turn no member aims, so no target ring stands anywhere.
TEST_F(PlayerBattleFrame, AHitShowsItsNumberOverTheUnitStruckAndNoRingInTheFoesTurn)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayTo(2544, image));
    // Cell (2, 2) spans x 518.5-590.5, y 376.5-448.5.
    const auto pureRed = [](const uint8_t* rgba) { return rgba[0] == 255 && rgba[1] == 0 && rgba[2] == 0; };
    const size_t inside = CountPixels(image, 519, 377, 591, 449, pureRed);
    const size_t outside = CountPixels(image, 0, 0, image.width, image.height, pureRed) - inside;
    EXPECT_GE(inside, 272u) << "a 4-pixel texel at least";
    EXPECT_LE(inside, 425u) << "a 5-pixel texel at most";
    EXPECT_EQ(outside, 0u);
    // The grunt on cell (2, 3), centred at (554.5, 337.5): texel (11, 15), its tunic (96, 60, 110).
    ExpectPixels(image, {{"the grunt's tunic on cell (2, 3)", 553, 348, 96, 60, 110}}, 1);
    for (const auto& [column, row] : {std::pair{2, 3}, {3, 2}, {4, 1}})
        EXPECT_EQ(RingPixels(image, column, row), 0u) << "cell (" << column << ", " << row << ")";
}

// The warden's turn on cell (1, 3) at the 1st frame, the round before: the grunt beside it on cell (2, 3) is
// its one target, ringed under its outline; the grunts on cells (3, 2) and (4, 1), out of its reach, are not, nor
// is the gate the first of them came in by.
TEST_F(PlayerBattleFrame, TargetRingsStandUnderTheTargetsInReachAlone)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayTo(2446, image));
    EXPECT_GE(RingPixels(image, 2, 3), 100u);
    // Texel (4, 5) of the grunt's frame (top-left corner (518.5, 302.25)), x 530.5-533.5, y 317.25-320.25: its
    // dark outline where the ring passes behind it.
    ExpectPixels(image, {{"the grunt's outline over its ring", 532, 318, 26, 24, 36}}, 1);
    for (const auto& [column, row] : {std::pair{3, 2}, {4, 1}, {5, 5}})
        EXPECT_EQ(RingPixels(image, column, row), 0u) << "cell (" << column << ", " << row << ")";
}
// The party's entries in the turn order bar right of the board at the 2916th frame, read back against the hits
// the resolvers logged by then ("ActionResolver: <source> hits <member> for <n>, <left> health left"; a
// member's maximum is its health before its first hit, as the party starts whole). The bar stands at (5.7, 1),
// its entry i at (15, 40 - 19 i) and the health bar in it at (19, -3.5), two pixels a unit: 44 units, 88
// pixels from x 1162 at full health, about y 227 + 38 i, in the fill colour (0.3, 0.85, 0.35) over a dark back.
TEST_F(PlayerBattleFrame, EachTurnOrderBarFillsToTheHealthTheHitsLeft)
{
    Screenshot image;
    std::string output;
    ASSERT_NO_FATAL_FAILURE(PlayTo(2916, image, &output));
    std::map<std::string, std::pair<int, int>> health;
    for (const std::string& line : LinesAfter(output, "ActionResolver: "))
    {
        const size_t hits = line.find(" hits ");
        if (hits == std::string::npos)
            continue;
        std::istringstream rest(line.substr(hits + 6));
        std::string member;
        std::string word;
        int dealt = 0;
        int left = 0;
        rest >> member >> word >> dealt >> word >> left;
        ASSERT_FALSE(rest.fail()) << line;
        auto [at, first] = health.try_emplace(member, left, left + dealt);
        if (!first)
            at->second.first = left;
    }
    const char* const party[] = {"Elm", "Dale", "Cedar", "Birch", "Ash"};
    int struck = 0;
    for (int i = 0; i < 5; i++)
    {
        const auto found = health.find(party[i]);
        double fill = 1;
        if (found != health.end())
        {
            fill = static_cast<double>(found->second.first) / found->second.second;
            struck++;
        }
        const uint32_t row = 227 + 38 * static_cast<uint32_t>(i);
        const size_t filled = CountPixels(image, 1150, row, 1270, row + 1,
                                          [](const uint8_t* rgba) {
                                              return std::abs(rgba[0] - 76) <= 2 && std::abs(rgba[1] - 216) <= 2 &&
                                                     std::abs(rgba[2] - 89) <= 2;
                                          });
        EXPECT_NEAR(static_cast<double>(filled), 88 * fill, 1.0) << party[i] << "'s bar";
    }
    EXPECT_GE(struck, 1) << "a member was struck by then\n" << output;
}

// The lost battle at its 1399th frame: members the raiders struck down lie on their cells, the others stand.
// A member's 24-texel frame reaches its frame's top row standing (the helmet), but lying on its back it leaves
// the top five texel rows empty, so over a fallen member the band from its frame's top, three pixels a texel
// and the unit 0.75 pixels below its cell's centre, holds nothing but grass.
TEST_F(PlayerBattleFrame, FallenMembersLieOnTheirCellsWhileTheOthersStand)
{
    Screenshot image;
    std::string output;
    ASSERT_NO_FATAL_FAILURE(PlayTo(1399, image, &output, std::string(TESSALY_CONTENT_DIR) + "/replays/defeat.txt"));
    std::map<std::string, std::pair<int, int>> cells;
    for (const std::string& line : LinesAfter(output, "GameStateHub: after round "))
    {
        const size_t unit = line.find(", unit ");
        std::istringstream rest(line.substr(unit + 7));
        int index = 0;
        std::string name;
        std::string word;
        int x = 0;
        int y = 0;
        char punctuation = 0;
        rest >> index >> name >> word >> word >> punctuation >> x >> punctuation >> y;
        ASSERT_FALSE(rest.fail()) << line;
        cells[name] = {x, y};
    }
    std::set<std::string> fallen;
    for (const std::string& line : LinesAfter(output, "ActionResolver: "))
        if (const size_t hits = line.find(" hits "); hits != std::string::npos && line.ends_with(", 0 health left"))
            fallen.insert(line.substr(hits + 6, line.find(' ', hits + 6) - hits - 6));
    const auto notGrass = [](const uint8_t* rgba) { return !(rgba[1] > rgba[0] && rgba[1] > rgba[2]); };
    int lying = 0;
    for (const char* member : {"Elm", "Dale", "Cedar", "Birch", "Ash"})
    {
        const auto cell = cells.find(member);
        ASSERT_NE(cell, cells.end()) << member << "\n" << output;
        const uint32_t centre = static_cast<uint32_t>(404.5 + 75 * cell->second.first);
        const uint32_t top = static_cast<uint32_t>(562.5 - 75 * cell->second.second - 36 + 0.75) + 1;
        const size_t drawn = CountPixels(image, centre - 34, top, centre + 34, top + 12, notGrass);
        if (fallen.count(member) != 0)
        {
            EXPECT_LE(drawn, 20u) << member << " has fallen and lies down";
            lying++;
        }
        else
            EXPECT_GE(drawn, 150u) << member << " stands";
    }
    EXPECT_GE(lying, 2) << output;
}

// The committed replay taps cell (6, 3), free and out of Elm's reach, as his first turn begins: at the 6th
// frame the cell shows the refusal's red cross, the colour (1, 0.2, 0.15) on the sheet's white strokes, and
// nothing else in the frame is that red.
TEST_F(PlayerBattleFrame, AFreeCellOutOfReachShowsTheRefusalCross)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(
        PlayTo(541, image, nullptr, std::string(TESSALY_CONTENT_DIR) + "/replays/first-battle.txt"));
    const auto cross = [](const uint8_t* rgba)
    { return std::abs(rgba[0] - 255) <= 3 && std::abs(rgba[1] - 51) <= 3 && std::abs(rgba[2] - 38) <= 3; };
    // Cell (6, 3) spans x 818.5-890.5, y 301.5-373.5.
    const size_t inside = CountPixels(image, 819, 302, 891, 374, cross);
    EXPECT_GE(inside, 300u);
    EXPECT_EQ(CountPixels(image, 0, 0, image.width, image.height, cross) - inside, 0u);
}
} // namespace
