#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's team reveal scene, which the sample's build does not list, played alone: a camera with a GUI
// layer over a background of (0.2, 0.3, 0.4), a prepared start of five members, and the reveal screen with
// cards, plates and title that draw nothing (no atlas), so what the frame shows is the background and the
// reveal's white screen fader. The fader is clear at 7.5 s (it went back to 0 when the title came at 6 s)
// and full white from the last fade on, left so after the screen removes itself 8.1 s after its start.
// The sample's 30 frames a second on the display's 60 make each frame two ticks of the fixed clock, 0.05 s
// at --fixed-dt 0.025, and each of the reveal's eleven waits resumes on the frame after its time, so the
// screen ends within 8.1 s + 11 frames, by frame 173.
class PlayerTeamReveal : public testing::Test
{
protected:
    // The last frame of that many, on ticks of 0.025 s; the run must log no exception.
    Screenshot Run(int frames, const TemporaryFolder& state)
    {
        Screenshot image;
        std::string error;
        PlayerRun run;
        EXPECT_TRUE(PlaySceneToScreenshot(state, "Assets/Scenes/TeamReveal.tessaly", frames, 0.025, image, error, &run))
            << error;
        EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
        return image;
    }

    // The pixels that differ from the colour by more than one step in a channel, the first few reported.
    static int CountOtherThan(const Screenshot& image, const int (&colour)[3], const char* what)
    {
        int wrong = 0;
        for (uint32_t y = 0; y < image.height; y++)
            for (uint32_t x = 0; x < image.width; x++)
            {
                const uint8_t* got = image.At(x, y);
                if (std::abs(got[0] - colour[0]) <= 1 && std::abs(got[1] - colour[1]) <= 1 &&
                    std::abs(got[2] - colour[2]) <= 1)
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got[0]) << " " << int(got[1]) << " "
                                  << int(got[2]) << ", not " << what;
            }
        return wrong;
    }

    TemporaryFolder m_Early;
    TemporaryFolder m_Late;
};

TEST_F(PlayerTeamReveal, TheTitleShowsOverTheBackgroundAndTheScreenEndsFullWhite)
{
    const Screenshot early = Run(150, m_Early);
    ASSERT_GT(early.width, 0u);
    EXPECT_EQ(CountOtherThan(early, {51, 77, 102}, "the background at 7.5 s"), 0);

    const Screenshot late = Run(180, m_Late);
    ASSERT_GT(late.width, 0u);
    EXPECT_EQ(CountOtherThan(late, {255, 255, 255}, "the white fader after 8.1 s"), 0);
}
} // namespace
