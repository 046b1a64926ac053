#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct Rgb
{
    int r, g, b;
};

// The sample's toolkit scene, which the sample's build does not list, played alone. Its UI root is scaled
// 1/375, so under its orthographic camera of size 1 one unit is one pixel of the 1334 × 750 frame, whose
// centre is the root's origin. A button, its pivot at its centre (-200, 100), is a 160 × 80 sliced sprite
// of the atlas: 8 red texels of border round a blue centre, a box collider its size. A label, its top-left
// corner at (100, -50), prints "o" with a bitmap font whose glyphs are 16 × 16 white blocks of the same
// atlas, 20 apart, in green. The button's click list sets the label's text to the notice's message "ok",
// then has the notice report it. A second panel at (300, 100) clips to 40 × 100 about its origin with hard
// edges; its white label "ooo" starts 40 to the left of it.
class PlayerTap : public PlayerSceneTest
{
protected:
    PlayerTap() : PlayerSceneTest("Assets/Scenes/Tap.tessaly") {}

    PlayerRun Run(const std::string& input, int frames, Screenshot& image, const std::string& name = "frame.png")
    {
        const std::string screenshot = m_State.Path() + "/" + name;
        const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.05",
                                         "--input", m_State.Write("tap.txt", input), "--screenshot", screenshot},
                                        m_State.Path());
        std::string error;
        EXPECT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
        return run;
    }

    // The frame's colour at (x, y) from the top: the sprite in its tint, the label's blocks, black around.
    static Rgb Expected(uint32_t x, uint32_t y, Rgb border, Rgb centre, int glyphs)
    {
        // The button covers x 387..547 and, 475 pixels up from the bottom ± 40, rows 235..315.
        if (x >= 387 && x < 547 && y >= 235 && y < 315)
            return x < 395 || x >= 539 || y < 243 || y >= 307 ? border : centre;
        // Pens at x 767 + 20 i on the line whose top is 50 below the centre row.
        for (int g = 0; g < glyphs; g++)
        {
            const uint32_t left = 767 + 20 * static_cast<uint32_t>(g);
            if (x >= left && x < left + 16 && y >= 425 && y < 441)
                return Rgb{0, 255, 0};
        }
        // The clipped label's pens at x 927, 947 and 967, its line's top 108 above the centre row; its panel
        // keeps x 947 to 987: the first block is gone, exactly.
        for (const uint32_t left : {947u, 967u})
        {
            if (x >= left && x < left + 16 && y >= 267 && y < 283)
                return Rgb{255, 255, 255};
        }
        return Rgb{0, 0, 0};
    }

    static void ExpectFrame(const Screenshot& image, Rgb border, Rgb centre, int glyphs, int tolerance)
    {
        ASSERT_EQ(image.width, 1334u);
        ASSERT_EQ(image.height, 750u);
        int wrong = 0;
        for (uint32_t y = 0; y < image.height; y++)
            for (uint32_t x = 0; x < image.width; x++)
            {
                const Rgb want = Expected(x, y, border, centre, glyphs);
                const uint8_t* got = image.At(x, y);
                if (std::abs(got[0] - want.r) <= tolerance && std::abs(got[1] - want.g) <= tolerance &&
                    std::abs(got[2] - want.b) <= tolerance)
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got[0]) << " " << int(got[1]) << " "
                                  << int(got[2]) << ", not " << want.r << " " << want.g << " " << want.b;
            }
        EXPECT_EQ(wrong, 0);
    }
};

// Touch points are of the 667 × 375-point view: the button's centre is at (233.5, 137.5) from the top-left,
// the frame's centre (333.5, 187.5) is beside it, over nothing but the UI root.
TEST_F(PlayerTap, ATapOnTheButtonRunsItsClickListOnceAndATapBesideItNothing)
{
    Screenshot image;
    const PlayerRun run = Run("3 touch 1 began 233.5 137.5\n"
                              "6 touch 1 ended 233.5 137.5\n"
                              "12 touch 2 began 333.5 187.5\n"
                              "14 touch 2 ended 333.5 187.5\n",
                              30, image);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Tap Notice: the label reads ok\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Tap Notice: "), 1u) << run.output;
    // Released long before the last frame: the sprite is back to white, its texels as they are; the label
    // prints its new text.
    ExpectFrame(image, Rgb{255, 0, 0}, Rgb{0, 0, 255}, 2, 0);

    Screenshot again;
    const PlayerRun second = Run("3 touch 1 began 233.5 137.5\n"
                                 "6 touch 1 ended 233.5 137.5\n"
                                 "12 touch 2 began 333.5 187.5\n"
                                 "14 touch 2 ended 333.5 187.5\n",
                                 30, again, "again.png");
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    EXPECT_EQ(FileBytes(m_State.Path() + "/again.png"), FileBytes(m_State.Path() + "/frame.png"))
        << "a second run writes the same picture";
}

// Held from frame 3, 0.3 s before the last frame: the button's 0.2 s fade has reached its pressed colour
// (0.7176471, 0.6392157, 0.4823529), which multiplies the sprite's texels; nothing is clicked yet.
TEST_F(PlayerTap, AHeldTouchTintsTheSpriteWithThePressedColour)
{
    Screenshot image;
    const PlayerRun run = Run("3 touch 1 began 233.5 137.5\n", 10, image);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Tap Notice: "), 0u) << run.output;
    ExpectFrame(image, Rgb{183, 0, 0}, Rgb{0, 0, 123}, 1, 2);
}
} // namespace
