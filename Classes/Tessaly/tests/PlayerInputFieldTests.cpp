#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's input scene, which the sample's build does not list, played alone: an overlay canvas with a
// graphic raycaster holding an input field 400 × 80 pixels at its middle, limited to eight characters, and
// a multi-line one that takes line breaks 150 pixels below it, an event system with a standalone module,
// and each field's end of editing calling the logging script of an object of its own.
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

// The keyboard a multi-line field opens takes a return as a line break, where the single-line field's
// keyboard ends editing with it.
TEST_F(PlayerInputField, EachFieldsKeyboardTakesAReturnAsItsLineTypeSays)
{
    const std::string input = m_State.Write("lines.txt", "5 touch 1 began 333.5 262.5\n"
                                                         "7 touch 1 ended 333.5 262.5\n"
                                                         "10 text ab\n"
                                                         "12 key return\n"
                                                         "14 text c\n"
                                                         "16 key done\n"
                                                         "20 touch 2 began 333.5 187.5\n"
                                                         "22 touch 2 ended 333.5 187.5\n"
                                                         "25 text de\n"
                                                         "27 key return\n"
                                                         "30 text f\n");
    const PlayerRun run =
        RunPlayer({"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.033333", "--input", input}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Notes Probe: submitted ab\nc\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Input Probe: submitted de\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Probe: submitted"), 2u) << run.output;
}
} // namespace
