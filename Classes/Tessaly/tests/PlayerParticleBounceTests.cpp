#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// From content/Assets/Scenes/ParticleBounce.tessaly, played alone: a camera at y = 1 seeing 3 m up and
// down, a drop of one particle of size 0.4 at 0.0125 s from (0, 3, 0) straight down at 4 m/s in world
// space, colliding with the world at full quality and bouncing fully, and a box collider whose top is y = 0.
// Its collision child leaves still particles of size 0.2 where it was once it bounced. Both the dropper
// and the box carry a probe script logging their particle messages; on the way down the particle passes a
// trigger box at y = 2 that the world collision ignores.
constexpr double kCameraY = 1.0;
constexpr double kOrthographicSize = 3.0;
constexpr double kDropHeight = 3.0;
constexpr double kSpeed = 4.0;
// Size 0.4 at radius scale 1: the centre stops 0.2 above the box.
constexpr double kRadius = 0.2;
const uint8_t kColor[3] = {51, 255, 153};
const uint8_t kSplash[3] = {255, 51, 51};

constexpr int kFrames = 10;
constexpr double kFixedDelta = 0.05;
// A frame takes two refreshes of the fixed clock; the first frame advances no time. The particle is born
// at the end of the particle step its burst falls in, 0.025 s.
constexpr double kAge = 2 * kFixedDelta * (kFrames - 1) - 0.025;
// The trigger module reports in every frame the system steps; the first frame advances no time.
constexpr int kTriggerFrames = kFrames - 1;

TEST(PlayerParticleBounce, AParticleDroppedOnABoxColliderComesBackUpAsFastAsItFell)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    std::string error;
    Screenshot image;
    PlayerRun run;
    ASSERT_TRUE(
        PlaySceneToScreenshot(state, "Assets/Scenes/ParticleBounce.tessaly", kFrames, kFixedDelta, image, error, &run))
        << error;
    ASSERT_GT(image.height, 0u);

    // The one bounce reaches the scripts of both sides once; the trigger's callback runs every frame.
    EXPECT_EQ(Occurrences(run.output, "Floor: particle collision with Dropper"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Dropper: particle collision with Floor"), 1u);
    EXPECT_EQ(Occurrences(run.output, "Dropper: particle trigger"), static_cast<size_t>(kTriggerFrames));

    // The rows a colour covers along the middle column.
    const uint32_t x = image.width / 2;
    const auto rowsOf = [&](const uint8_t* color, double& first, double& last)
    {
        first = last = -1;
        for (uint32_t y = 0; y < image.height; ++y)
        {
            const uint8_t* pixel = image.At(x, y);
            if (pixel[0] != color[0] || pixel[1] != color[1] || pixel[2] != color[2])
                continue;
            if (first < 0)
                first = y;
            last = y;
        }
    };
    double first = -1, last = -1;
    rowsOf(kColor, first, last);
    ASSERT_GE(first, 0) << "the particle is not in view";
    // It met the box after falling to 0.2, then rose as fast for the rest of its age.
    const double contactAge = (kDropHeight - kRadius) / kSpeed;
    const double expected = kRadius + kSpeed * (kAge - contactAge);
    const double perUnit = image.height / (2 * kOrthographicSize);
    const double height = kCameraY + (image.height / 2.0 - (first + last + 1) / 2.0) / perUnit;
    EXPECT_NEAR(height, expected, 1.5 / perUnit);
    EXPECT_NEAR((last + 1 - first) / perUnit, 2 * kRadius, 2.5 / perUnit) << "one particle of its size";

    // The splash came in the particle step of the bounce, 0.025 s long: from 0.2 to 0.3 above the box.
    double splashFirst = -1, splashLast = -1;
    rowsOf(kSplash, splashFirst, splashLast);
    ASSERT_GE(splashFirst, 0) << "no collision child particles";
    const double splash = kCameraY + (image.height / 2.0 - (splashFirst + splashLast + 1) / 2.0) / perUnit;
    EXPECT_GE(splash, kRadius - 1.5 / perUnit);
    EXPECT_LE(splash, kRadius + kSpeed * 0.025 + 1.5 / perUnit);
}
} // namespace
