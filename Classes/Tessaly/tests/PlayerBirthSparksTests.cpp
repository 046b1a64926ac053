#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// From content/Assets/Scenes/BirthSparks.tessaly, played alone: the Sparks camera, a parent bursting one
// spark at 0.0125 s that flies along +x at 4 m/s for its 10 s life, and a birth child emitting 10 still
// particles a second, in world space, from wherever the spark is.
constexpr double kCameraX = 2.0;
constexpr double kOrthographicSize = 3.0;
constexpr double kChildRate = 10.0;
// The spark is born at the end of the particle step its burst falls in, 0.025 s.
constexpr double kParentBorn = 0.025;
const uint8_t kChild[3] = {51, 255, 153};

constexpr int kFrames = 10;
constexpr double kFixedDelta = 0.05;
// A frame takes two refreshes of the fixed clock; the first frame advances no time.
constexpr double kElapsed = 2 * kFixedDelta * (kFrames - 1);

bool IsChild(const uint8_t* pixel)
{
    return pixel[0] == kChild[0] && pixel[1] == kChild[1] && pixel[2] == kChild[2];
}

// The centres of the child-coloured pixel runs along one row, left to right.
std::vector<double> RunsAlongRow(const Screenshot& image, uint32_t y)
{
    std::vector<double> centres;
    for (uint32_t x = 0; x < image.width;)
    {
        if (!IsChild(image.At(x, y)))
        {
            ++x;
            continue;
        }
        const uint32_t start = x;
        while (x < image.width && IsChild(image.At(x, y)))
            ++x;
        centres.push_back((start + x) / 2.0);
    }
    return centres;
}

TEST(PlayerBirthSparks, TheBirthChildLeavesItsRateOfParticlesAlongTheSparksPath)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    std::string error;
    Screenshot image;
    ASSERT_TRUE(PlaySceneToScreenshot(state, "Assets/Scenes/BirthSparks.tessaly", kFrames, kFixedDelta, image, error))
        << error;
    ASSERT_GT(image.height, 0u);

    // The spark has lived 0.875 s: its child made one particle per tenth of a second of that, each left
    // where the spark was, 0.4 further along +x than the one before.
    const std::vector<double> centres = RunsAlongRow(image, image.height / 2);
    const size_t expected = size_t(std::floor(kChildRate * (kElapsed - kParentBorn)));
    ASSERT_EQ(centres.size(), expected);
    const double perUnit = image.height / (2 * kOrthographicSize);
    for (size_t k = 0; k < centres.size(); ++k)
    {
        const double x = (centres[k] - image.width / 2.0) / perUnit + kCameraX;
        EXPECT_GT(x, 0) << k;
        EXPECT_LT(x, 4 * (kElapsed - kParentBorn)) << k;
        if (k > 0)
        {
            const double previous = (centres[k - 1] - image.width / 2.0) / perUnit + kCameraX;
            EXPECT_NEAR(x - previous, 4 / kChildRate, 0.05) << k;
        }
    }
    // Nothing of the child's colour off the spark's row: the child never emits on its own.
    for (uint32_t y = 0; y < image.height; y += 7)
    {
        if (std::fabs(double(y) - image.height / 2.0) <= 0.06 * perUnit)
            continue;
        for (uint32_t x = 0; x < image.width; ++x)
            ASSERT_FALSE(IsChild(image.At(x, y))) << x << ", " << y;
    }
}
} // namespace
