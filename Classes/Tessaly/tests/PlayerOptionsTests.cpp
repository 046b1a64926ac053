#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's options scene, which the sample's build does not list, played alone: the battle's camera and
// interface, the game's pointer and the pause control at the top left, whose menu opens the options. Both
// menus stand at three quarters of their size, as in the battle, so a point of the 667 x 375-point view is
// (333.5 + 3/8 x, 187.5 - 3/8 y) for a place (x, y) of a menu.
class PlayerOptions : public PlayerSceneTest
{
protected:
    PlayerOptions() : PlayerSceneTest("Assets/Scenes/Options.tessaly") {}

    static std::string Tap(int frame, const char* at)
    {
        return std::to_string(frame) + " touch 1 began " + at + "\n" + std::to_string(frame + 2) + " touch 1 ended " +
               at + "\n";
    }
    // The pause control, then the pause menu's Options.
    static std::string OpenOptions(int frame) { return Tap(frame, kPause) + Tap(frame + 8, kOptions); }

    PlayerRun Play(const std::string& name, const std::string& input, int frames = 80)
    {
        return RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input",
                          m_State.Write(name, input), "--screenshot-dir", m_State.Path()},
                         m_State.Path());
    }

    // The width in pixels of a slider's fill, its row's pixels of the fill's light blue.
    Screenshot Frame(const std::string& name) const
    {
        Screenshot image;
        ReadPlayerFrame(m_State.Path() + "/" + name + ".png", image);
        return image;
    }
    static size_t FillWidth(const Screenshot& image, uint32_t row)
    {
        const size_t pixels =
            CountPixels(image, 440, row - 4, 800, row + 4,
                        [](const uint8_t* p) { return p[2] > 230 && p[1] > 170 && p[1] < 230 && p[0] < 190; });
        return pixels / 8;
    }

    static constexpr const char* kPause = "40 25";
    static constexpr const char* kOptions = "333.5 165";
    static constexpr const char* kMusicDown = "224.75 105";
    static constexpr const char* kEffectsDown = "224.75 135";
    static constexpr const char* kAfrikaans = "281.75 225";
    static constexpr const char* kApply = "221 292.5";
    static constexpr const char* kWebPage = "333.5 292.5";
    static constexpr const char* kClose = "445.5 292.5";
    static constexpr const char* kDialogYes = "273.5 227.5";
    static constexpr const char* kDialogNo = "333.5 227.5";
    // The rows of the music and effect sliders in the frame's pixels, and a full fill's width.
    static constexpr uint32_t kMusicRow = 210;
    static constexpr uint32_t kEffectsRow = 270;
    static constexpr size_t kFullFill = 270;
    static constexpr const char* kOpened = "-> openURL(https://example.com/tessaly)";
};

// A step down of each volume shows at once and is what the next launch shows; the language the dialog
// confirms reloads the first scene in it and is the language the next launch starts in.
TEST_F(PlayerOptions, VolumesAndALanguageSetInTheOptionsHoldAfterARelaunch)
{
    const PlayerRun first =
        Play("first.txt", OpenOptions(5) + "22 screenshot before\n" + Tap(25, kMusicDown) + Tap(31, kEffectsDown) +
                              "37 screenshot after\n" + Tap(40, kAfrikaans) + Tap(48, kDialogNo) + Tap(56, kAfrikaans) +
                              Tap(64, kDialogYes));
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    EXPECT_EQ(Occurrences(first.output, "Exception"), 0u) << first.output;
    const Screenshot before = Frame("before");
    const Screenshot after = Frame("after");
    // The music's 0.5 shows as the full bar, the effects' 1 too; a step is a tenth of the bar.
    EXPECT_NEAR(FillWidth(before, kMusicRow), kFullFill, 3);
    EXPECT_NEAR(FillWidth(before, kEffectsRow), kFullFill, 3);
    EXPECT_NEAR(FillWidth(after, kMusicRow), kFullFill * 9 / 10, 3);
    EXPECT_NEAR(FillWidth(after, kEffectsRow), kFullFill * 9 / 10, 3);
    // The first answer was no; the second reloaded the scene in Afrikaans.
    EXPECT_EQ(Occurrences(first.output, "LanguageSettings: the saved language is af"), 1u) << first.output;

    const PlayerRun again = Play("again.txt", OpenOptions(5) + "22 screenshot again\n", 30);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_NE(again.output.find("LanguageSettings: the saved language is af"), std::string::npos) << again.output;
    const Screenshot relaunched = Frame("again");
    EXPECT_NEAR(FillWidth(relaunched, kMusicRow), kFullFill * 9 / 10, 3);
    EXPECT_NEAR(FillWidth(relaunched, kEffectsRow), kFullFill * 9 / 10, 3);
}

// Before the options are open the web button's place holds nothing; once open, its tap opens the address;
// after the close button, the same tap reaches the pause menu's backdrop and opens nothing.
TEST_F(PlayerOptions, TheWebPageOpensFromTheOptionsAndTheCloseButtonReturnsToThePauseMenu)
{
    const PlayerRun run = Play("touches.txt", Tap(3, kWebPage) + OpenOptions(8) + Tap(24, kWebPage) + Tap(32, kClose) +
                                                  Tap(40, kWebPage) + "50 screenshot closed\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(SystemLogOf(m_State), kOpened), 1u) << SystemLogOf(m_State);
    // The pause menu is still open: its Options plate stands where the options' slider rows were.
    const Screenshot closed = Frame("closed");
    EXPECT_EQ(FillWidth(closed, kMusicRow), 0u);
    ExpectPixels(closed, {{"the pause menu's Options plate", 530, 330, 76, 96, 147}}, 12);
}
} // namespace
