#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Platform/Enlighten/MaterialBuffers.h"
#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"
#include "Platform/Enlighten/SystemLighting.h"

namespace
{
using Enlighten::InputPoint;
using Enlighten::LightRecord;

LightRecord Directional(float r, float g, float b, float dx, float dy, float dz)
{
    LightRecord light;
    light.m_Kind = Enlighten::kDirectionalLight;
    light.m_Colour[0] = r;
    light.m_Colour[1] = g;
    light.m_Colour[2] = b;
    light.m_Direction[0] = dx;
    light.m_Direction[1] = dy;
    light.m_Direction[2] = dz;
    light.m_DirectionalMarker = -1;
    return light;
}

InputPoint Point(float x, float y, float z, float nx, float ny, float nz)
{
    return InputPoint{{x, y, z}, {nx, ny, nz}};
}

// A table whose entries are their own index, so that a looked-up falloff names where it was read.
struct IndexTable
{
    float m_Values[16];
    IndexTable()
    {
        for (int i = 0; i < 16; ++i)
            m_Values[i] = float(i);
    }
};

// Light straight down on an upward patch and one tilted by 60 degrees, a uniform sky, a uniform albedo:
// the closed form, worked by hand.
TEST(SystemLightingTest, DirectAmbientEmissionAndOneUniformBounceHaveTheirClosedForm)
{
    const LightRecord sun[] = {Directional(2.0f, 1.0f, 0.5f, 0.0f, -1.0f, 0.0f)};
    Enlighten::SolveInput input;
    input.m_Lights = sun;
    input.m_Ambient[0] = 0.1f;
    input.m_Ambient[1] = 0.2f;
    input.m_Ambient[2] = 0.3f;
    input.m_BounceScale = 0.9f;
    const float s60 = std::sin(std::numbers::pi_v<float> / 3.0f);
    const InputPoint points[] = {Point(0, 0, 0, 0, 1, 0), Point(1, 0, 0, s60, 0.5f, 0)};
    std::vector<float> albedo(6, 0.5f);
    std::vector<float> emission(6, 0.0f);
    std::vector<float> output;
    Enlighten::SolveSystemLighting(input, points, albedo, emission, output);
    ASSERT_EQ(output.size(), 6u);
    const float colour[3] = {2.0f, 1.0f, 0.5f}, ambient[3] = {0.1f, 0.2f, 0.3f};
    for (int c = 0; c < 3; ++c)
    {
        // Mean incoming: (c + 0.5 c) / 2 + e; bounce: 0.9 x 0.5 x that.
        const float bounce = 0.9f * 0.5f * (0.75f * colour[c] + ambient[c]);
        EXPECT_NEAR(output[size_t(c)], colour[c] + ambient[c] + bounce, 1e-5f) << c;
        EXPECT_NEAR(output[3 + size_t(c)], 0.5f * colour[c] + ambient[c] + bounce, 1e-5f) << c;
    }

    // An emissive point adds its emission, nothing more; a brighter albedo raises the bounce everywhere.
    const std::vector<float> before = output;
    emission[0] = 0.25f;
    Enlighten::SolveSystemLighting(input, points, albedo, emission, output);
    EXPECT_NEAR(output[0], before[0] + 0.25f, 1e-5f);
    EXPECT_NEAR(output[3], before[3], 1e-6f);
    emission[0] = 0.0f;
    albedo[1] = albedo[4] = 0.7f;
    Enlighten::SolveSystemLighting(input, points, albedo, emission, output);
    const float greenIncoming = 0.75f * 1.0f + 0.2f;
    EXPECT_NEAR(output[1], before[1] + 0.9f * 0.2f * greenIncoming, 1e-5f);
    EXPECT_NEAR(output[4], before[4] + 0.9f * 0.2f * greenIncoming, 1e-5f);
    EXPECT_NEAR(output[0], before[0], 1e-6f);
}

TEST(SystemLightingTest, PointAndSpotLightsFallOffOverTheirRangeAndCone)
{
    const IndexTable table;
    LightRecord point;
    point.m_Kind = Enlighten::kPointLight;
    point.m_Colour[0] = point.m_Colour[1] = point.m_Colour[2] = 1.0f;
    point.m_Position[1] = 2.5f;
    point.m_Range = 10.0f;
    point.m_FalloffTable = table.m_Values;
    const struct
    {
        float height;
        float normalY;
        float expected;
    } cases[] = {
        {0.0f, 1.0f, 8.0f},  // a quarter of the range below: entry 8 of the table
        {2.0f, 1.0f, 14.0f}, // 0.05: between entries 14 (0.0714) and 15 (0): linear
        {-8.0f, 1.0f, 0.0f}, // beyond the range
        {0.0f, -1.0f, 0.0f}, // facing away
    };
    for (const auto& c : cases)
    {
        float light[3];
        Enlighten::DirectLight(point, Point(0, c.height, 0, 0, c.normalY, 0), light);
        const float expected = c.height == 2.0f ? 14.0f + (0.07142857f - 0.05f) / 0.07142857f : c.expected;
        EXPECT_NEAR(light[0], expected, 1e-4f) << c.height;
    }

    // A spot pointing down -y from 10 above, with a 60 degree cone and the glue's inner angle.
    LightRecord spot = point;
    spot.m_Kind = Enlighten::kSpotlight;
    spot.m_Position[1] = 10.0f;
    spot.m_Range = 100.0f;
    spot.m_Direction[1] = -1.0f;
    spot.m_SpotAngle = std::numbers::pi_v<float> / 3.0f;
    spot.m_InnerAngle = 2.0f * std::atan(std::tan(spot.m_SpotAngle / 2.0f) * 0.71875f);
    const float reach = 10.0f * std::tan(spot.m_SpotAngle / 2.0f);
    float light[3];
    Enlighten::DirectLight(spot, Point(0, 0, 0, 0, 1, 0), light);
    const float onAxis = light[0];
    EXPECT_GT(onAxis, 0.0f);
    Enlighten::DirectLight(spot, Point(reach * 1.01f, 0, 0, 0, 1, 0), light);
    EXPECT_EQ(light[0], 0.0f) << "outside the outer angle";
    // Half-way between the two angles' cosines the cone gives half.
    const float cosOuter = std::cos(spot.m_SpotAngle / 2.0f), cosInner = std::cos(spot.m_InnerAngle / 2.0f);
    const float cosMid = 0.5f * (cosOuter + cosInner);
    const float x = 10.0f * std::tan(std::acos(cosMid));
    Enlighten::DirectLight(spot, Point(x, 0, 0, 0, 1, 0), light);
    const float distance = std::sqrt(x * x + 100.0f);
    float reference[3];
    LightRecord wide = spot;
    wide.m_SpotAngle = wide.m_InnerAngle = 3.0f;
    Enlighten::DirectLight(wide, Point(x, 0, 0, 0, 1, 0), reference);
    EXPECT_NEAR(light[0], 0.5f * reference[0], 1e-4f) << distance;
}

// Through the update manager: the system is lit by the lights held and the environment it is bound to.
TEST(SystemLightingTest, AnUpdateLightsEachSystemWithTheHeldLightsAndItsEnvironment)
{
    Enlighten::MultithreadCpuUpdateManager manager(true);
    Enlighten::BaseSystem system(Geo::GeoGuid{1, 1});
    system.SetInputPoints({Point(0, 0, 0, 0, 1, 0)});
    system.SetEnvironmentGuid(Geo::GeoGuid{0, 8});
    struct OnePointColours
    {
        Enlighten::ColourBuffer m_Header{1, {}};
        float m_Values[3] = {1.0f, 1.0f, 1.0f};
    } albedo;
    // A buffer of two points does not describe this system's one: it reads as black.
    const OnePointColours wrongCount{{2, {}}, {50.0f, 50.0f, 50.0f}};
    system.SetAlbedoData({nullptr, nullptr, &albedo.m_Header, &wrongCount.m_Header, nullptr, 1});
    manager.EnqueueAddSystem(&system);
    LightRecord sun = Directional(1.0f, 2.0f, 3.0f, 0.0f, -1.0f, 0.0f);
    sun.m_Guid = Geo::GeoGuid{5, 5};
    manager.EnqueueUpdateLight(sun);
    // One texel per face: +Y of 0.6, the rest 0: a mean of 0.1.
    std::vector<float> faces(6 * 4, 0.0f);
    faces[2 * 4] = faces[2 * 4 + 1] = faces[2 * 4 + 2] = 0.6f;
    manager.EnqueueUpdateEnvironment(Geo::GeoGuid{0, 8}, 1, faces.data());
    faces.assign(faces.size(), 9.0f);
    Enlighten::UpdateManagerWorkerProperties properties;
    properties.m_BounceScale = 0.5f;
    properties.m_UpdateRate = 1.0f;
    ASSERT_TRUE(manager.EnqueueWorkerProperties(properties));
    manager.EnqueueSetUpdateCounters(-1);
    manager.RunUpdate();
    manager.FlushCommands();
    ASSERT_EQ(system.GetOutput().size(), 3u);
    const float colour[3] = {1.0f, 2.0f, 3.0f};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(system.GetOutput()[size_t(c)], (colour[c] + 0.1f) * 1.5f, 1e-5f) << "the copied faces count";

    manager.EnqueueRemoveLight(Geo::GeoGuid{5, 5});
    manager.RunUpdate();
    manager.FlushCommands();
    EXPECT_NEAR(system.GetOutput()[0], 0.1f * 1.5f, 1e-6f);
    manager.EnqueueRemoveSystem(system.GetGuid());
    manager.FlushCommands();
}
} // namespace

namespace
{
// A sun from straight above and a uniform sky: the sky only in the first coefficient (its integral),
// the sun as its colour times the basis towards it; a probe set writes them where the host said.
TEST(ProbeLightingTest, ProbesHoldTheLightsAndTheSkyProjectedOnTheBasis)
{
    Enlighten::MultithreadCpuUpdateManager manager(false);
    std::vector<float> output(2 * Enlighten::kProbeFloats + 1, -1.0f);
    Enlighten::BaseProbeSet probes(Geo::GeoGuid{3, 3});
    probes.SetProbes({0, 0, 0, 5, 1, 2}, output.data());
    probes.SetEnvironmentGuid(Geo::GeoGuid{0, 8});
    manager.EnqueueAddProbeSet(&probes);
    LightRecord sun = Directional(1.0f, 0.5f, 0.25f, 0.0f, -1.0f, 0.0f);
    manager.EnqueueUpdateLight(sun);
    std::vector<float> faces(6 * 4);
    for (size_t i = 0; i < faces.size(); i += 4)
        faces[i] = faces[i + 1] = faces[i + 2] = 0.2f;
    manager.EnqueueUpdateEnvironment(Geo::GeoGuid{0, 8}, 1, faces.data());
    manager.RunUpdate();
    EXPECT_EQ(output[0], -1.0f) << "a probe set whose counter asks for nothing is not solved";
    manager.EnqueueSetUpdateCounters(1);
    manager.RunUpdate();

    const float colour[3] = {1.0f, 0.5f, 0.25f};
    // Towards the sun: (0, 1, 0): Y(0,0) = 0.2820948, Y(1,-1) = 0.4886025, Y(2,0) = -0.3153916,
    // Y(2,2) = -0.5462742, the others 0.
    const float basis[9] = {0.2820948f, 0.4886025f, 0, 0, 0, 0, -0.3153916f, 0, -0.5462742f};
    for (int probe = 0; probe < 2; ++probe)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 9; ++i)
            {
                const float sky = i == 0 ? 0.2f * 4.0f * std::numbers::pi_v<float> * 0.2820948f : 0.0f;
                EXPECT_NEAR(output[size_t(probe * 27 + c * 9 + i)], sky + colour[c] * basis[i], 1e-5f)
                    << probe << " " << c << " " << i;
            }
    EXPECT_EQ(output.back(), -1.0f) << "nothing past the probes";
    EXPECT_EQ(probes.GetUpdateCounter(), 0);
}
} // namespace
