#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's pointer scene, which the sample's build does not list, played alone: an orthographic camera
// of size 5 with a physics raycaster, an event system with a standalone module, and a box of 2 units at the
// middle whose event trigger calls the logging script of another object on a click.
class PlayerPointer : public PlayerSceneTest
{
protected:
    PlayerPointer() : PlayerSceneTest("Assets/Scenes/Pointer.tessaly") {}
};

// The middle of the 667 x 375-point landscape view is on the box, its left edge beside it.
TEST_F(PlayerPointer, ATapOnTheBoxRunsItsClickEntryOnceAndATapBesideItOrADragOffItNothing)
{
    const std::string input = m_State.Write("taps.txt", "10 touch 1 began 333.5 187.5\n"
                                                        "12 touch 1 ended 333.5 187.5\n"
                                                        "20 touch 2 began 100 187.5\n"
                                                        "22 touch 2 ended 100 187.5\n"
                                                        "30 touch 3 began 333.5 187.5\n"
                                                        "32 touch 3 moved 100 187.5\n"
                                                        "34 touch 3 ended 100 187.5\n");
    const PlayerRun run =
        RunPlayer({"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.02", "--input", input}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Box Trigger: OnMouseClick\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Box Trigger: "), 1u) << run.output;
}
} // namespace
