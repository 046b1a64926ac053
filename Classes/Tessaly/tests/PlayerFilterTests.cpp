#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's filtered scene, which the sample's build does not list, played alone: a camera clearing to
// (0.8, 0.4, 0.2) with the "Tv Filters/Old_Movie" filter, whose shader draws the grey L (0.9 + 0.1 sin 6t)
// of the image (content/README.md), t the filter's time: 1, plus each rendered frame's time.
constexpr int kFrames = 10;
// A frame takes two refreshes of the fixed clock; the first frame advances no time.
constexpr double kFixedDelta = 0.05;
constexpr double kFilterTime = 1.0 + 2 * kFixedDelta * (kFrames - 1);

TEST(PlayerFilter, TheFramesPixelsAreTheFiltersFormulaAtItsTime)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    std::string error;
    Screenshot image;
    ASSERT_TRUE(PlaySceneToScreenshot(state, "Assets/Scenes/Filtered.tessaly", kFrames, kFixedDelta, image, error))
        << error;
    ASSERT_GT(image.width, 0u);

    const double luma = (0.299 * 204 + 0.587 * 102 + 0.114 * 51) / 255.0;
    const double grey = std::round(255.0 * luma * (0.9 + 0.1 * std::sin(6.0 * kFilterTime)));
    int worst = 0;
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++)
            for (int channel = 0; channel < 3; channel++)
                worst = std::max(worst, std::abs(int(image.At(x, y)[channel]) - int(grey)));
    EXPECT_LE(worst, 2) << "every channel of every pixel is " << grey << " within 2/255; the centre is "
                        << int(image.At(image.width / 2, image.height / 2)[0]);
}
} // namespace
