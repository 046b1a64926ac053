#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The first battle's opening: typed lines, tapped through on Skip as the committed replay does, the sage's at
// its cell, the last its question at the ford. Taps are in points of the 667 x 375 view, top-left origin; frames
// are read back at 1334 x 750. The battle camera is orthographic of size 5 (75 pixels a unit); its interface
// root stands under it at 1/75, so one interface unit is one pixel about the frame's centre (667, 375). The
// popup's answers are 100 x 40 plates at (-120, -80) and (0, -80), so tapped at (273.5, 227.5) and (333.5,
// 227.5). The speech window is scaled 0.04, three pixels a unit like the units' sprites, so the bubble's 2-texel
// rim is 6 pixels wide.
class PlayerBattleSpeech : public GameBundleTest
{
protected:
    // New Game, its panel's Start and the new game's set-up, then the given taps; the taps' frames and the
    // run's count from the battle's start as if the set-up took none. A run read by its log alone may draw
    // one frame in many.
    PlayerRun Play(int frames, const std::string& taps, const std::string& screenshot = "", bool fewDrawn = false)
    {
        const std::string input = NewGameTaps() + AfterSetUp(taps);
        frames += kSetUpFrames;
        const TemporaryFolder state;
        std::vector<std::string> arguments = {"--bundle",   m_Bundle,    "--input",  state.Write("taps.txt", input),
                                              "--fixed-dt", "0.0333333", "--frames", std::to_string(frames)};
        if (!screenshot.empty())
        {
            arguments.push_back("--screenshot");
            arguments.push_back(screenshot);
        }
        if (fewDrawn)
            arguments.insert(arguments.end(), {"--draw-frames", kReplayDrawnFrames});
        return RunPlayer(arguments, state.Path());
    }

    // The run's last frame, read back; a failed run or an unreadable picture fails the test.
    void PlayToPicture(int frames, const std::string& taps, Screenshot& image)
    {
        const TemporaryFolder shots;
        const std::string path = shots.Path() + "/frame.png";
        const PlayerRun run = Play(frames, taps, path);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        ASSERT_NO_FATAL_FAILURE(ReadPlayerFrame(path, image));
    }

    static constexpr const char* kStored = "ReactionDirector: the choice's answer names the stage ";
};

// The question opens about frame 200 and waits; either answer tapped then stores its own slot name once. A
// tap on neither answer leaves the question waiting.
TEST_F(PlayerBattleSpeech, ATappedAnswerOfTheFordStoresItsSlotName)
{
    const struct
    {
        const char* what;
        const char* at;
        const char* stored;
    } cases[] = {
        {"the first answer", "273.5 227.5", "Brightwater"},
        {"the second answer", "333.5 227.5", "Stonemere"},
        {"beside the answers, on the popup's backdrop", "333.5 140", nullptr},
    };
    for (const auto& tap : cases)
    {
        const PlayerRun run = Play(260, SkipTaps(50, 194) + Tap(210, tap.at), "", true);
        ASSERT_EQ(run.exitCode, 0) << tap.what << "\n" << run.output << run.errors;
        EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << tap.what << "\n" << run.output;
        if (tap.stored != nullptr)
        {
            EXPECT_EQ(Occurrences(run.output, std::string(kStored) + tap.stored + "\n"), 1u) << tap.what << "\n"
                                                                                             << run.output;
            EXPECT_EQ(Occurrences(run.output, kStored), 1u) << tap.what;
        }
        else
            EXPECT_EQ(Occurrences(run.output, kStored), 0u) << tap.what << "\n" << run.output;
    }
}

// Frame 192, the sage's question completed by the tap on Skip at 182: the line at its post, cell (0, 1) of the
// first board, centred at (404.5, 487.5). The bubble's sliced frame is the sheet's "bubble", white inside a rim
// of (26, 24, 36); its black text stands on the white. The bubble stands over the sage's head, clear of its
// frame, which spans y 451.5-523.5. The line's three lines of 6 units count three, 8 units each: the frame is 24
// units (72 pixels) high, standing on y 450, and 10 units wider than the text measures. The label covers three
// pixels a unit, so its glyphs are the font's at 18 pixels and measure a third of their advances: the widest line,
// "ahead. Which bank do we", is 231 pixels of the built-in font at 18 (as FreeType advances its letters), 77 units,
// and the frame 87 units, 261 pixels about 404.5: x 274-534, its rim 6 pixels inside each edge.
TEST_F(PlayerBattleSpeech, TheSpokenLineDrawsInItsBubbleOverTheSpeakersHead)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayToPicture(192, SkipTaps(50, 182), image));
    ExpectPixels(
        image,
        {
            // The white inside spans x 280-528 about the sage's 404.5, y 385-444; its rim the six pixels round it.
            {"the bubble's left rim", 276, 420, 26, 24, 36},
            {"the bubble's top rim", 505, 381, 26, 24, 36},
            {"the bubble's right rim", 532, 420, 26, 24, 36},
            {"the bubble's bottom rim", 400, 448, 26, 24, 36},
            {"the bubble's white inside, right of the text", 527, 440, 255, 255, 255},
            {"the bubble's white inside, left of the text", 281, 420, 255, 255, 255},
            {"the clear colour under the bubble, left of the board", 300, 455, 23, 28, 38},
            {"the sage's blue armour under its bubble", 404, 487, 43, 88, 164},
            {"the clear colour above and left of the board", 250, 60, 23, 28, 38},
        },
        1);
    // The text: dark pixels on the white, in the bubble's middle.
    const size_t dark =
        CountPixels(image, 280, 385, 528, 444, [](const uint8_t* rgba) { return rgba[0] + rgba[1] + rgba[2] < 300; });
    EXPECT_GT(dark, 500u) << "the line's text on the bubble";
}
// The first Skip of the opening asks the message feed for its hint. The feed's text line stands at the top of the
// screen, (0, 3.45) in the battle camera's units, at a point of the view a pixel of its 12-point font: centred on
// x 667 and y 116 of the frame, over the ford's water and the board's edge (no pixel of them is near white),
// white, and drifting up by a few pixels in the third of a second until the picture.
TEST_F(PlayerBattleSpeech, TheFirstSkipShowsTheFeedsHintInWhiteAtTheTopOfTheScreen)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayToPicture(84, SkipTaps(50, 74), image));
    const auto white = [](const uint8_t* rgba) { return rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200; };
    EXPECT_GT(CountPixels(image, 520, 90, 814, 130, white), 300u) << "the hint's text";
    EXPECT_EQ(CountPixels(image, 300, 60, 500, 140, white), 0u) << "the water and board left of the hint";
    EXPECT_EQ(CountPixels(image, 520, 134, 814, 170, white), 0u) << "below the hint's one line";
}

// Frame 255, the second answer tapped at 210: the stage panel is up. Its Continue at (-6.4, -0.2), in End Turn's
// place, is a slate plate (0.2, 0.26, 0.4), 74 x 36 points about (187, 390): x 113-261, y 354-426. Its heading and
// four goal lines stand below the board, on a backdrop (0.12, 0.15, 0.22) at alpha 0.94 from x 374 to 1034. The
// backdrop stands on its bottom edge, 4.93 units down (y 744.75), where a stage of six lines puts it with its top
// at y 552.75; four lines are 24 widget units (two pixels each) fewer, so its top is at y 600.75, under the foot of
// the board's bottom row (y 600) and over the board's frame: rows 601-744. The heading is centred on y 618 and the
// lines on 645.75 to 720, a third of a unit apart.
TEST_F(PlayerBattleSpeech, AfterTheAnswerTheStagePanelDrawsContinueItsHeadingAndItsGoalLinesBelowTheBoard)
{
    Screenshot image;
    ASSERT_NO_FATAL_FAILURE(PlayToPicture(255, SkipTaps(50, 194) + Tap(210, "333.5 227.5"), image));
    ExpectPixels(image,
                 {
                     {"Continue's plate", 120, 360, 51, 66, 102},
                     // 0.94 x (30.6, 38.25, 56.1) + 0.06 x (23, 28, 38).
                     {"the backdrop past the lines' text", 960, 685, 30, 38, 55},
                     // 0.94 x (30.6, 38.25, 56.1) + 0.06 x the frame's (58, 100, 44).
                     {"the backdrop's top row, over the board's frame", 700, 601, 32, 42, 55},
                     {"the board's frame just above the backdrop", 700, 600, 58, 100, 44},
                     {"the backdrop's bottom row", 700, 744, 30, 38, 55},
                     {"the clear colour below the backdrop", 700, 746, 23, 28, 38},
                     {"the clear colour left of the backdrop", 371, 680, 23, 28, 38},
                     {"the clear colour right of the backdrop", 1037, 680, 23, 28, 38},
                     {"cell (0, 0)'s light tile at the foot of the bottom row", 404, 595, 92, 140, 76},
                     {"the crate in cell (7, 0), in sight above the backdrop", 930, 577, 166, 108, 60},
                 },
                 2);
    // The heading in gold (1, 0.85, 0.3), the lines in light text under it.
    const size_t gold = CountPixels(image, 390, 603, 700, 632,
                                    [](const uint8_t* rgba)
                                    { return rgba[0] > 200 && rgba[1] > 150 && rgba[1] < 230 && rgba[2] < 130; });
    EXPECT_GT(gold, 100u) << "the heading";
    const size_t light =
        CountPixels(image, 390, 633, 960, 743, [](const uint8_t* rgba) { return rgba[0] + rgba[1] + rgba[2] > 500; });
    EXPECT_GT(light, 300u) << "the goal lines' text";
}
} // namespace
