#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// From content/Assets/Scenes/Sparks.tessaly, which the sample's build does not list, played alone: an
// orthographic camera of size 3 at (2, 0, −10) looking down +z, and at the origin an emitter turned to
// +x bursting one spark of size 0.4 at 4 m/s at each of 0.0125, 0.2625, 0.5125 and 0.7625 s.
constexpr double kCameraX = 2.0;
constexpr double kOrthographicSize = 3.0;
constexpr double kSpeed = 4.0;
constexpr double kSize = 0.4;
constexpr double kBurstTimes[] = {0.0125, 0.2625, 0.5125, 0.7625};
// The particle steps of a frame are at most 0.03 s: a frame of 0.1 s runs four of 0.025 s, and a burst
// is born at the emitter at the end of the step it falls in.
constexpr double kParticleStep = 0.025;
const uint8_t kSpark[3] = {255, 153, 51};
const uint8_t kBackground[3] = {26, 26, 51};

constexpr int kFrames = 10;
// A frame takes two refreshes of the fixed clock; the first frame advances no time.
constexpr double kFixedDelta = 0.05;
constexpr double kElapsed = 2 * kFixedDelta * (kFrames - 1);

struct Rect
{
    double left, right, top, bottom; // pixels from the top left
};

class PlayerSparks : public testing::Test
{
protected:
    Screenshot Run()
    {
        Screenshot image;
        std::string error;
        EXPECT_TRUE(PlaySceneToScreenshot(m_State, "Assets/Scenes/Sparks.tessaly", kFrames, kFixedDelta, image, error))
            << error;
        return image;
    }

    TemporaryFolder m_State;
};

bool Same(const uint8_t* pixel, const uint8_t (&colour)[3])
{
    return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
}

TEST_F(PlayerSparks, EverySparkIsWhereItsSpeedAndTheFixedClockPutIt)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    const Screenshot image = Run();
    ASSERT_GT(image.height, 0u);
    const double perUnit = image.height / (2 * kOrthographicSize);
    std::vector<Rect> sparks;
    for (const double burst : kBurstTimes)
    {
        const double born = std::ceil(burst / kParticleStep) * kParticleStep;
        const double x = kSpeed * (kElapsed - born);
        const double cx = image.width / 2.0 + (x - kCameraX) * perUnit;
        const double cy = image.height / 2.0;
        const double half = kSize / 2 * perUnit;
        sparks.push_back({cx - half, cx + half, cy - half, cy + half});
    }
    int inside = 0;
    for (uint32_t y = 0; y < image.height; ++y)
    {
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const double px = x + 0.5, py = y + 0.5;
            bool near = false;
            for (size_t i = 0; i < sparks.size(); ++i)
            {
                const Rect& r = sparks[i];
                near |= px > r.left - 0.5 && px < r.right + 0.5 && py > r.top - 0.5 && py < r.bottom + 0.5;
                if (px > r.left + 0.5 && px < r.right - 0.5 && py > r.top + 0.5 && py < r.bottom - 0.5)
                {
                    ++inside;
                    ASSERT_TRUE(Same(image.At(x, y), kSpark))
                        << "spark " << i << " at " << x << ", " << y << ": " << int(image.At(x, y)[0]) << " "
                        << int(image.At(x, y)[1]) << " " << int(image.At(x, y)[2]);
                }
            }
            if (!near)
            {
                ASSERT_TRUE(Same(image.At(x, y), kBackground)) << "background at " << x << ", " << y;
            }
        }
    }
    // Four sparks, none cut off by the frame's edge.
    EXPECT_GT(inside, 4 * int(std::pow(kSize * perUnit - 2, 2)));
}
} // namespace
