#include <gtest/gtest.h>

#include <string>

#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's options scene, which the sample's build does not list, played alone: the battle's camera and
// interface, the game's pointer and the options menu, open from the first frame. A point of the 667 x 375-point
// view is (333.5 + x / 2, 187.5 - y / 2) for a place (x, y) of the menu.
class PlayerOptions : public PlayerSceneTest
{
protected:
    PlayerOptions() : PlayerSceneTest("Assets/Scenes/Options.tessaly") {}

    static std::string Tap(int frame, const char* at)
    {
        return std::to_string(frame) + " touch 1 began " + at + "\n" + std::to_string(frame + 2) + " touch 1 ended " +
               at + "\n";
    }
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
            CountPixels(image, 300, row - 4, 1100, row + 4,
                        [](const uint8_t* p) { return p[2] > 230 && p[1] > 170 && p[1] < 230 && p[0] < 190; });
        return pixels / 8;
    }

    static constexpr const char* kMusicDown = "188.5 77.5";
    static constexpr const char* kEffectsDown = "188.5 117.5";
    static constexpr const char* kFaroese = "264.5 237.5";
    static constexpr const char* kWebPage = "333.5 327.5";
    static constexpr const char* kClose = "482.8 327.5";
    static constexpr const char* kDialogYes = "273.5 227.5";
    static constexpr const char* kDialogNo = "333.5 227.5";
    // The rows of the music and effect sliders in the frame's pixels, and a full fill's width.
    static constexpr uint32_t kMusicRow = 155;
    static constexpr uint32_t kEffectsRow = 235;
    static constexpr size_t kFullFill = 360;
    static constexpr const char* kOpened = "-> openURL(https://example.com/tessaly)";
};

// A step down of each volume shows at once and is what the next launch shows; the language the dialog
// confirms reloads the first scene in it and is the language the next launch starts in.
TEST_F(PlayerOptions, VolumesAndALanguageSetInTheOptionsHoldAfterARelaunch)
{
    const PlayerRun first = Play("first.txt", "5 screenshot before\n" + Tap(8, kMusicDown) + Tap(14, kEffectsDown) +
                                                  "20 screenshot after\n" + Tap(23, kFaroese) + Tap(31, kDialogNo) +
                                                  Tap(39, kFaroese) + Tap(47, kDialogYes));
    ASSERT_EQ(first.exitCode, 0) << first.output << first.errors;
    EXPECT_EQ(Occurrences(first.output, "Exception"), 0u) << first.output;
    const Screenshot before = Frame("before");
    const Screenshot after = Frame("after");
    // The music's 0.5 shows as the full bar, the effects' 1 too; a step is a tenth of the bar.
    EXPECT_NEAR(FillWidth(before, kMusicRow), kFullFill, 3);
    EXPECT_NEAR(FillWidth(before, kEffectsRow), kFullFill, 3);
    EXPECT_NEAR(FillWidth(after, kMusicRow), kFullFill * 9 / 10, 3);
    EXPECT_NEAR(FillWidth(after, kEffectsRow), kFullFill * 9 / 10, 3);
    // The first answer was no; the second reloaded the scene in Faroese.
    EXPECT_EQ(Occurrences(first.output, "LanguageSettings: the saved language is fo"), 1u) << first.output;

    const PlayerRun again = Play("again.txt", "5 screenshot again\n", 30);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_NE(again.output.find("LanguageSettings: the saved language is fo"), std::string::npos) << again.output;
    const Screenshot relaunched = Frame("again");
    EXPECT_NEAR(FillWidth(relaunched, kMusicRow), kFullFill * 9 / 10, 3);
    EXPECT_NEAR(FillWidth(relaunched, kEffectsRow), kFullFill * 9 / 10, 3);
}

// The options show from the first frame: the web button's tap opens the address, and the close button leaves
// for the menu between battles, the screen the options were opened from.
TEST_F(PlayerOptions, TheWebPageOpensAtOnceAndTheCloseButtonGoesBackToTheMenu)
{
    const PlayerRun run = Play("touches.txt", Tap(3, kWebPage) + Tap(12, kClose) + "30 screenshot closed\n", 40);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(SystemLogOf(m_State), kOpened), 1u) << SystemLogOf(m_State);
    EXPECT_EQ(Occurrences(run.output, "ManagementMenu: to Menu"), 1u) << run.output;
    EXPECT_EQ(FillWidth(Frame("closed"), kMusicRow), 0u);
}
} // namespace
