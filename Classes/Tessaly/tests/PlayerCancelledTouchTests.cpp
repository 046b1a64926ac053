#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
// Replays of people's play on the title in which the system cancelled a touch, each played to its 60th frame:
// New Game and then Start are tapped before it, so the game has left the title by then.
class PlayerCancelledTouch : public GameBundleTest
{
protected:
    PlayerRun PlayTitle(const char* replay)
    {
        return PlayReplay(m_Bundle, m_State,
                          std::string(TESSALY_CONTENT_DIR) + "/../Classes/Tessaly/tests/fixtures/" + replay, 60);
    }
};

// A touch cancelled on New Game at frames 5-6; New Game tapped at 20 opens the panel, whose Start is tapped at
// 40 and opens the new game's set-up.
TEST_F(PlayerCancelledTouch, TheTapAfterATouchCancelledOnNewGamePressesIt)
{
    const PlayerRun run = PlayTitle("cancel-eats-next-tap.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Game mode: Relaxed"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading NewGame"), 1u) << run.output;
}

// New Game tapped at 5-7 while a second finger is down, moved and then cancelled; Start tapped at 12-16 while
// a second finger taps New Game and the first strays and comes back.
TEST_F(PlayerCancelledTouch, TapsWithASecondFingerDownPressTheButtonsUnderTheFirst)
{
    const PlayerRun run = PlayTitle("multifinger-stuck-on-title.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Game mode: Relaxed"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading NewGame"), 1u) << run.output;
}
} // namespace
