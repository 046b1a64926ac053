#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's speech scene, which the sample's build does not list, played alone. Its interface root puts
// one unit on a pixel of the 1334 × 750 frame, the centre at its origin, under the main camera; the skip
// button is a 200 × 100 collider at the centre, and the choice popup opens under the camera's interface
// root, its second answer 80 pixels below the centre. A probe queues three typed lines said by the narrator,
// the last asking the choice, and logs each line's steps with the frame.
class PlayerSpeech : public PlayerSceneTest
{
protected:
    PlayerSpeech() : PlayerSceneTest("Assets/Scenes/Speech.tessaly") {}

    struct Tap
    {
        int frame;
        const char* at;
    };
    PlayerRun Run(const std::vector<Tap>& taps, int frames)
    {
        std::string touches;
        for (const Tap& tap : taps)
            touches += std::to_string(tap.frame) + " touch 1 began " + tap.at + "\n" + std::to_string(tap.frame + 1) +
                       " touch 1 ended " + tap.at + "\n";
        return RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.05", "--input",
                          m_State.Write("taps.txt", touches)},
                         m_State.Path());
    }

    // The probe's lines, without its name.
    static std::vector<std::string> Transcript(const std::string& output)
    {
        std::vector<std::string> lines;
        std::istringstream in(output);
        const std::string prefix = "Speech Probe: ";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }
    static std::string At(const std::string& step, int frame) { return step + " at frame " + std::to_string(frame); }

    static constexpr const char* kSkip = "333.5 187.5";
    static constexpr const char* kSecondAnswer = "333.5 227.5";
};

// A tap while a line types completes it in the frame of the tap's release, the next tap goes on; a tap on a
// line typed out goes on at once; the tapped answer stores its slot name and the script ends.
TEST_F(PlayerSpeech, TapsCompleteEachTypedLineThenAdvanceAndTheTappedAnswerStoresItsSlotName)
{
    const PlayerRun run =
        Run({{20, kSkip}, {40, kSkip}, {80, kSkip}, {100, kSkip}, {130, kSkip}, {150, kSecondAnswer}}, 200);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::vector<std::string> lines = Transcript(run.output);
    ASSERT_GE(lines.size(), 3u) << run.output;
    // The frames the probe reports run a fixed count ahead of the input's: measured at the first tap's release.
    const std::string first = "line 1 completed at frame ";
    ASSERT_EQ(lines[2].rfind(first, 0), 0u) << run.output;
    const int ahead = std::stoi(lines[2].substr(first.size())) - 21;
    auto tapped = [&](int frame) { return frame + 1 + ahead; };
    const std::vector<std::string> expected = {
        At("line 1 opens", 1),
        At("line 1 typed", tapped(20)),
        At("line 1 completed", tapped(20)),
        At("line 1 advanced", tapped(40)),
        At("line 2 opens", tapped(40) + 4),
        At("line 2 typed", tapped(40) + 21),
        At("line 2 completed", tapped(40) + 22),
        At("line 2 advanced", tapped(80)),
        At("line 3 opens", tapped(80) + 4),
        At("line 3 typed", tapped(100)),
        At("line 3 completed", tapped(100)),
        At("line 3 advanced", tapped(130)),
        At("line 3 stores Stonemere", tapped(150)),
        At("line 3 ends the script", tapped(150) + 1),
    };
    EXPECT_EQ(lines, expected) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
}

TEST_F(PlayerSpeech, WithoutTapsTheFirstLineTypesOutAndStays)
{
    const PlayerRun run = Run({}, 200);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::vector<std::string> lines = Transcript(run.output);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0], At("line 1 opens", 1));
    EXPECT_EQ(lines[1].rfind("line 1 typed at frame ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("line 1 completed at frame ", 0), 0u) << lines[2];
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
}
} // namespace
