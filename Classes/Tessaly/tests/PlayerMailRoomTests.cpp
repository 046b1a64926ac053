#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's mail scene, played alone: the main camera (orthographic, size 1, so a unit is 187.5 points of
// the 667 x 375-point view) with its interface root and the game's pointer; the probe starts a new game
// and delivers its mail, "mail000". Where the taps go, in units from the middle: the inbox button at
// (-1.4, 0.7), the first row at (-1.2, 0.2), the first answer at (1.2, -0.6), and the dialog's option
// buttons, laid out in the interface root's points (1/187.5 of a unit): the first (the confirmation's yes,
// then the courier's OK) 120 left of and 80 below the middle, the second (no) 80 below it.
class PlayerMailRoom : public PlayerSceneTest
{
protected:
    PlayerMailRoom() : PlayerSceneTest("Assets/Scenes/MailRoom.tessaly") {}

    // A tap of two frames at the frame, at that point in units from the middle (y up; touch points count
    // from the top-left).
    static std::string Tap(int frame, float x, float y)
    {
        const std::string at = std::to_string(333.5f + 187.5f * x) + " " + std::to_string(187.5f - 187.5f * y);
        return std::to_string(frame) + " touch 1 began " + at + "\n" + std::to_string(frame + 2) + " touch 1 ended " +
               at + "\n";
    }

    PlayerRun Play(const std::string& touches)
    {
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer({"--bundle", m_Bundle, "--frames", "160", "--fixed-dt", "0.02", "--input", input},
                         m_State.Path());
    }

    int SaveFiles() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_State.Path()))
            count += entry.path().extension() == ".sav";
        return count;
    }

    // Keep them, yes, and OK once the courier has been on the way for its second.
    static std::string AnswerTheFirstMail()
    {
        return Tap(5, -1.4f, 0.7f) + Tap(15, -1.2f, 0.2f) + Tap(25, 1.2f, -0.6f) + Tap(35, kFirstOptionX, kOptionY) +
               Tap(100, kFirstOptionX, kOptionY);
    }

    static constexpr float kOptionY = -80.0f / 187.5f;
    static constexpr float kFirstOptionX = -120.0f / 187.5f;

    static constexpr const char* kAnswered = "MailRoom: mail000 answered 0, outcome 0, inventory ";
};

// What the save file holds, read back by the store: the first answer, its one outcome, and the tonic it
// grants in the inventory.
TEST_F(PlayerMailRoom, TapsOpenTheInboxAndAnswerAMailWhoseAnswerOutcomeAndItemAreSaved)
{
    const PlayerRun run = Play(AnswerTheFirstMail());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    const std::string log = SystemLogOf(m_State);
    EXPECT_EQ(Occurrences(log, "MailStore: item granted: Supply-Tonic"), 1u) << log;
    ASSERT_EQ(Occurrences(log, kAnswered), 1u) << log;
    const size_t at = log.find(kAnswered) + std::string(kAnswered).size();
    EXPECT_NE(log.substr(at, log.find('\n', at) - at).find("Tonic"), std::string::npos) << log;
    EXPECT_EQ(SaveFiles(), 1);
}

// Each step needs the one before: a row tapped before the inbox is open selects nothing, and an answer
// met with the confirmation's no is not sent; either way nothing is answered, granted or reported (the
// new game is still saved as the player quits).
TEST_F(PlayerMailRoom, WithoutTheWholeRunOfTapsNothingIsAnswered)
{
    for (const std::string& touches :
         {Tap(3, -1.2f, 0.2f) + Tap(15, 1.2f, -0.6f) + Tap(25, kFirstOptionX, kOptionY) +
              Tap(90, kFirstOptionX, kOptionY),
          Tap(5, -1.4f, 0.7f) + Tap(15, -1.2f, 0.2f) + Tap(25, 1.2f, -0.6f) + Tap(35, 0.0f, kOptionY)})
    {
        const PlayerRun run = Play(touches);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        EXPECT_EQ(Occurrences(SystemLogOf(m_State), "MailRoom:"), 0u) << touches << SystemLogOf(m_State);
        EXPECT_EQ(Occurrences(SystemLogOf(m_State), "item granted"), 0u) << touches;
    }
}
} // namespace
