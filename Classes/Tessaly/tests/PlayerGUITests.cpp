#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
struct Rgb
{
    int r, g, b;
};

struct Box
{
    int x, y, width, height;
    Rgb color;
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The sample's GUI scene, which the sample's build does not list, played alone: a camera clearing to
// black, and a script whose OnGUI lays out, in a window at (100, 50, 480, 390) padded by (20, 20, 30, 20),
// a label (300 × 60), a button (300 × 80) and a 0..100 slider (420 × 40, its thumb 20 wide) with a skin of
// flat 4 × 4 images, every control's margins 10. The padding holds the first control off the window's
// edges and the margins collapse between the controls: the label at (120, 80), the button at (120, 150),
// the slider at (120, 240), in pixels of the 1334 × 750 frame; the thumb moves (420 − 20) / 100 = 4 pixels
// per value.
class PlayerGUI : public PlayerSceneTest
{
protected:
    PlayerGUI() : PlayerSceneTest("Assets/Scenes/GUIProbe.tessaly") {}
};

// Touch points are of the 667 × 375-point view, half the frame's pixels: the button's middle (270, 190) is
// (135, 95); the thumb's middle at value 0, (130, 260), is (65, 130), dragged 100 points (200 pixels) right.
TEST_F(PlayerGUI, AWindowsControlsShowWhereLaidOutAndTakeATapAndADrag)
{
    const std::string screenshot = m_State.Path() + "/frame.png";
    const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--frames", "20", "--fixed-dt", "0.05", "--input",
                                     m_State.Write("input.txt", "3 touch 1 began 135 95\n"
                                                                "5 touch 1 ended 135 95\n"
                                                                "8 touch 2 began 65 130\n"
                                                                "10 touch 2 moved 165 130\n"
                                                                "12 touch 2 ended 165 130\n"),
                                     "--screenshot", screenshot},
                                    m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "GUI Probe: pressed\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "GUI Probe: slider 50.00\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "GUI Probe: "), 2u) << run.output;

    Screenshot image;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    ASSERT_EQ(image.width, 1334u);
    ASSERT_EQ(image.height, 750u);
    // The thumb over the track, at 4 × 50.
    const Box boxes[] = {{320, 240, 20, 40, {110, 110, 20}},
                         {120, 80, 300, 60, {90, 30, 30}},
                         {120, 150, 300, 80, {30, 30, 110}},
                         {120, 240, 420, 40, {30, 90, 30}},
                         {100, 50, 480, 390, {50, 50, 70}}};
    int wrong = 0;
    int text = 0;
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++)
        {
            const int px = int(x);
            const int py = int(y);
            const Box* box = nullptr;
            for (const Box& b : boxes)
                if (b.Contains(px, py))
                {
                    box = &b;
                    break;
                }
            // Inside its padding of 8 a label or button shows its text; its outer 4 pixels are background.
            if (box != nullptr && box->width == 300 &&
                Box{box->x + 4, box->y + 4, box->width - 8, box->height - 8, {}}.Contains(px, py))
            {
                const uint8_t* got = image.At(x, y);
                text += got[0] != box->color.r || got[1] != box->color.g || got[2] != box->color.b ? 1 : 0;
                continue;
            }
            const Rgb want = box != nullptr ? box->color : Rgb{0, 0, 0};
            const uint8_t* got = image.At(x, y);
            if (got[0] == want.r && got[1] == want.g && got[2] == want.b)
                continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got[0]) << " " << int(got[1]) << " "
                              << int(got[2]) << ", not " << want.r << " " << want.g << " " << want.b;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(text, 20) << "the label's and the button's texts show";
}
} // namespace
