#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's input scene, which the sample's build does not list, played alone: an overlay canvas with a
// graphic raycaster holding an input field 400 × 80 pixels at its middle, limited to eight characters, an
// event system with a standalone module, and the field's end of editing calling the logging script of an
// object of its own.
class PlayerInputField : public PlayerSceneTest
{
protected:
    PlayerInputField() : PlayerSceneTest("Assets/Scenes/InputProbe.tessaly") {}
};

// A tap on the middle of the 667 × 375-point view opens the on-screen keyboard on the field; the typed text
// is cut to the limit, a backspace takes its last character, and done ends editing with what is left.
TEST_F(PlayerInputField, TheKeyboardATapOpensEditsTheFieldAndDoneSubmitsIt)
{
    const std::string input = m_State.Write("typing.txt", "5 touch 1 began 333.5 187.5\n"
                                                          "7 touch 1 ended 333.5 187.5\n"
                                                          "12 text hello world\n"
                                                          "15 key backspace\n"
                                                          "18 key done\n");
    const PlayerRun run =
        RunPlayer({"--bundle", m_Bundle, "--frames", "25", "--fixed-dt", "0.033333", "--input", input}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Input Probe: submitted hello w\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Input Probe: "), 1u) << run.output;
}
} // namespace
