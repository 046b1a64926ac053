#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

namespace
{
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

constexpr double kInk[3] = {1.0, 0.6, 0.2};
constexpr int kFontSize = 32;
// The clipping panel keeps root x 180 to 220; the frame's column 667 is the root's x 0.
constexpr uint32_t kClipRight = 667 + 220;

struct Box
{
    uint32_t left, top, right, bottom;
};

// The top-left corner of the pixels of the box whose red channel is not 0; false when there are none.
bool InkCorner(const Screenshot& image, Box box, uint32_t& left, uint32_t& top)
{
    bool found = false;
    left = box.right;
    top = box.bottom;
    for (uint32_t y = box.top; y < box.bottom; y++)
        for (uint32_t x = box.left; x < box.right; x++)
        {
            if (image.At(x, y)[0] == 0)
                continue;
            found = true;
            left = std::min(left, x);
            top = std::min(top, y);
        }
    return found;
}

// The sample's dynamic-font scene, played alone: under the toolkit's root (one unit one pixel of the
// 1334 × 750 frame, its centre the root's origin) two labels print "R" at size 32 in the engine's built-in
// font, which the scene references in the built-in resources. One, its top-left corner at (-100, 60), is
// whole; the other, at (208, 24), lies in a panel that clips hard to root x 180 to 220, so its glyph's
// right part is cut away.
class PlayerFontLabel : public PlayerSceneTest
{
protected:
    PlayerFontLabel() : PlayerSceneTest("Assets/Scenes/FontLabel.tessaly") {}

    PlayerRun Run(Screenshot& image, const std::string& name)
    {
        const std::string screenshot = m_State.Path() + "/" + name;
        const PlayerRun run = RunPlayer(
            {"--bundle", m_Bundle, "--frames", "4", "--fixed-dt", "0.05", "--screenshot", screenshot}, m_State.Path());
        std::string error;
        EXPECT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
        return run;
    }
};

// Over the black clear colour each label's pixels are FreeType's coverage of the glyph times the label
// colour, the glyph's top row up, and the clipped part is black exactly.
TEST_F(PlayerFontLabel, ADynamicFontLabelShowsFreeTypesCoverageTimesItsColourAndItsClippedPartNothing)
{
    Screenshot image;
    const PlayerRun run = Run(image, "frame.png");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(image.width, 1334u);
    ASSERT_EQ(image.height, 750u);

    const FreeTypeReference glyph = RenderWithFreeType(TESSALY_TEST_FONT, 'R', kFontSize, kStyleNormal);
    ASSERT_GT(glyph.width, 0);
    // The bitmap's own first inked column and row, which the frame's first inked pixel shows.
    int inkColumn = glyph.width;
    int inkRow = glyph.rows;
    for (int row = 0; row < glyph.rows; row++)
        for (int column = 0; column < glyph.width; column++)
        {
            if (glyph.coverage[size_t(row * glyph.width + column)] == 0)
                continue;
            inkColumn = std::min(inkColumn, column);
            inkRow = std::min(inkRow, row);
        }

    // The coverage the frame should show, placed where each label's ink begins.
    std::vector<int> coverage(size_t(image.width) * image.height, 0);
    struct Label
    {
        Box area;
        bool clipped;
    };
    const Label labels[] = {{{567, 315, 667, 363}, false}, {{875, 351, 935, 399}, true}};
    for (const Label& label : labels)
    {
        uint32_t left = 0;
        uint32_t top = 0;
        ASSERT_TRUE(InkCorner(image, label.area, left, top)) << label.area.left;
        const int x0 = int(left) - inkColumn;
        const int y0 = int(top) - inkRow;
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + glyph.width <= int(image.width) && y0 + glyph.rows <= int(image.height));
        if (label.clipped)
        {
            EXPECT_GT(x0 + glyph.width, int(kClipRight)) << "the panel cuts the glyph";
        }
        for (int row = 0; row < glyph.rows; row++)
            for (int column = 0; column < glyph.width; column++)
            {
                const int x = x0 + column;
                if (label.clipped && x >= int(kClipRight))
                    continue;
                coverage[size_t(y0 + row) * image.width + size_t(x)] =
                    glyph.coverage[size_t(row * glyph.width + column)];
            }
    }

    int wrong = 0;
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++)
        {
            const int c = coverage[size_t(y) * image.width + x];
            const uint8_t* got = image.At(x, y);
            for (int channel = 0; channel < 3; channel++)
            {
                const double want = kInk[channel] * c;
                const double tolerance = c == 0 ? 0.0 : 2.0;
                if (std::abs(got[channel] - want) <= tolerance)
                    continue;
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << channel << " is "
                                  << int(got[channel]) << ", not " << want;
            }
        }
    EXPECT_EQ(wrong, 0);

    Screenshot again;
    const PlayerRun second = Run(again, "again.png");
    ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;
    EXPECT_EQ(FileBytes(m_State.Path() + "/again.png"), FileBytes(m_State.Path() + "/frame.png"))
        << "a second run writes the same picture";
}
} // namespace
