#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The team's reveal as a new game meets it: To Battle asks for the battle at frame 119, the loading scene opens
// the reveal in its place at 125, and the reveal asks for the battle again once it has removed itself, 138
// frames later than the battle would have started. Its camera clears to (0.08, 0.1, 0.2) and shows a point of
// the 667 x 375-point view as two pixels: the cards (96 x 128 points) stand 120 points apart about the middle,
// 30 points up; the title (192 points square) 30 points up.
class PlayerTeamReveal : public GameBundleTest
{
protected:
    static bool IsBackground(const uint8_t* p)
    {
        return std::abs(p[0] - 20) <= 2 && std::abs(p[1] - 26) <= 2 && std::abs(p[2] - 51) <= 2;
    }

    // The pixels of the rectangle about the point (in points from the middle, y up) that are not the background.
    static int Drawn(const Screenshot& image, int x, int y, int width, int height)
    {
        int drawn = 0;
        const int left = 667 + 2 * (x - width / 2), top = 375 - 2 * (y + height / 2);
        for (int row = top; row < top + 2 * height; row++)
            for (int column = left; column < left + 2 * width; column++)
                drawn += IsBackground(image.At(column, row)) ? 0 : 1;
        return drawn;
    }
};

TEST_F(PlayerTeamReveal, ANewGamesTeamIsRevealedBeforeItsFirstBattle)
{
    const std::string shots = m_State.Path() + "/shots";
    const std::string taps = NewGameTaps() + "175 screenshot cards\n215 screenshot white\n235 screenshot title\n";
    const PlayerRun run =
        PlayReplay(m_Bundle, m_State, m_State.Write("reveal.txt", taps), 280, {"--screenshot-dir", shots});
    ASSERT_TRUE(RanCleanly(run));
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "SceneLoader: loading TeamReveal",
                                "SceneLoader: loading Battle", "GameStateHub: the battle starts"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "GameAudio: no clip named"), 0u) << run.output;

    const Screenshot cards = ShotIn(shots, "cards");
    ASSERT_EQ(cards.width, 1334u);
    for (int card = 0; card < 5; card++)
        EXPECT_GE(Drawn(cards, -240 + 120 * card, 30, 96, 128), 4 * 96 * 128 * 9 / 10) << "card " << card;
    EXPECT_EQ(Drawn(cards, 0, 150, 600, 40), 0) << "nothing above the cards";

    const Screenshot white = ShotIn(shots, "white");
    int notWhite = 0;
    for (uint32_t y = 0; y < white.height; y++)
        for (uint32_t x = 0; x < white.width; x++)
            notWhite += white.At(x, y)[0] < 250 || white.At(x, y)[1] < 250 || white.At(x, y)[2] < 250 ? 1 : 0;
    EXPECT_EQ(notWhite, 0) << "the screen fades to white";

    const Screenshot title = ShotIn(shots, "title");
    EXPECT_GE(Drawn(title, 0, 30, 192, 192), 4 * 192 * 192 * 9 / 10) << "the title";
    EXPECT_EQ(Drawn(title, -240, 30, 96, 128), 0) << "the cards are gone";
}
} // namespace
