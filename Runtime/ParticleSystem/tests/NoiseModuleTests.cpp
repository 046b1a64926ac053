#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace particletests;

namespace
{
struct Sample
{
    float x, y, z;
};

// Particles at the given places with seeds 0, 1, …, their animated velocity zero.
void Place(ParticleBuffer& particles, const std::vector<Sample>& at)
{
    AddParticles(particles, at.size(), 1);
    for (size_t i = 0; i < at.size(); ++i)
    {
        particles.position.x[i] = at[i].x;
        particles.position.y[i] = at[i].y;
        particles.position.z[i] = at[i].z;
    }
}

std::vector<Sample> Scattered(size_t count)
{
    std::vector<Sample> at;
    for (size_t i = 0; i < count; ++i)
    {
        const float k = float(i);
        at.push_back({std::sin(k * 1.3f) * 7, std::cos(k * 0.7f) * 5 - 2, std::sin(k * 0.31f + 1) * 9});
    }
    return at;
}

// The velocity the module's field gives particles at these places in one update.
std::vector<Sample> Field(NoiseModule& noise, const std::vector<Sample>& at, uint32_t seed = 3)
{
    ParticleSystemMainSettings settings;
    settings.randomSeed = seed;
    ParticleBuffer particles;
    Place(particles, at);
    noise.Update(settings, particles, 0, at.size(), 0, 0);
    std::vector<Sample> out;
    for (size_t i = 0; i < at.size(); ++i)
        out.push_back(
            {particles.animatedVelocity.x[i], particles.animatedVelocity.y[i], particles.animatedVelocity.z[i]});
    return out;
}

float Length(const Sample& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
} // namespace

TEST(NoiseModule, RangesSplitIntoJobsOfAboutFiveHundredInFours)
{
    struct Case
    {
        size_t first, end;
        std::vector<size_t> lengths;
    };
    const Case cases[] = {
        {0, 3, {3}},
        {0, 1001, {336, 336, 329}},
        {40, 540, {500}},
        {8, 8, {}},
    };
    for (const Case& c : cases)
    {
        const NoiseJobSplit split = NoiseJobSplit::For(c.first, c.end);
        ASSERT_EQ(split.count, c.lengths.size()) << c.end;
        for (size_t k = 0; k < split.count; ++k)
        {
            EXPECT_EQ(split.End(k) - split.Begin(k), c.lengths[k]) << c.end << " job " << k;
            if (k > 0)
            {
                EXPECT_EQ(split.Begin(k), split.End(k - 1));
            }
        }
        if (split.count > 0)
        {
            EXPECT_EQ(split.Begin(0), c.first);
            EXPECT_EQ(split.End(split.count - 1), c.end);
        }
    }
}

TEST(NoiseModule, OnlyTheRangeMovesAndStrengthZeroMovesNothing)
{
    NoiseModule noise;
    ParticleSystemMainSettings settings;
    ParticleBuffer particles;
    Place(particles, Scattered(61));
    noise.Update(settings, particles, 41, 61, 0, 0);
    for (size_t i = 0; i < 61; ++i)
    {
        const float moved = std::fabs(particles.animatedVelocity.x[i]) + std::fabs(particles.animatedVelocity.y[i]) +
                            std::fabs(particles.animatedVelocity.z[i]);
        if (i < 41)
        {
            EXPECT_EQ(moved, 0) << i;
        }
        else
        {
            EXPECT_GT(moved, 0) << i;
        }
    }

    ResetToConstant(noise.strength, 0);
    for (const Sample& v : Field(noise, Scattered(9)))
        EXPECT_EQ(Length(v), 0);
}

TEST(NoiseModule, TheFieldScrollsAtTheSpeedsUpperEndAndEqualSeedsShareIt)
{
    NoiseModule noise;
    noise.scrollSpeed.minMaxState = kMinMaxCurveRandomBetweenConstants;
    noise.scrollSpeed.scalar = 1;
    const Keyframe low[2] = {Keyframe(0, 2, 0, 0), Keyframe(1, 2, 0, 0)};
    const Keyframe high[2] = {Keyframe(0, 5, 0, 0), Keyframe(1, 5, 0, 0)};
    noise.scrollSpeed.minCurve.Assign(low, low + 2);
    noise.scrollSpeed.maxCurve.Assign(high, high + 2);
    noise.scrollSpeed.BuildOptimized();
    ParticleSystemMainSettings settings;
    ParticleBuffer particles;
    noise.Update(settings, particles, 0, 0, 0.5f, 1);
    noise.Update(settings, particles, 0, 0, 0.25f, 2);
    EXPECT_FLOAT_EQ(noise.GetScrollOffset(), 3.75f);
    // A drifted field is another field.
    const std::vector<Sample> at = Scattered(8);
    const std::vector<Sample> drifted = Field(noise, at);
    noise.ResetScroll();
    const std::vector<Sample> still = Field(noise, at);
    EXPECT_NE(drifted[0].x, still[0].x);

    const std::vector<Sample> again = Field(noise, at, 3);
    const std::vector<Sample> otherSeed = Field(noise, at, 4);
    for (size_t i = 0; i < at.size(); ++i)
    {
        EXPECT_EQ(again[i].x, still[i].x);
        EXPECT_EQ(again[i].z, still[i].z);
        EXPECT_NE(otherSeed[i].y, still[i].y);
    }
}

TEST(NoiseModule, DampingCancelsTheFrequencyAndOneOctaveIgnoresTheOctaveSettings)
{
    // Where vz's potential sits on a lattice point (X + 100 = 0, X the position plus 100 times the seed's
    // first field offset) the field is a gradient's slope there: 2f, or 2 with damping.
    NoiseModule noise;
    noise.quality = 0;
    float offsets[3];
    ParticleRandom01x3(0, 0, offsets);
    const float onLattice = -100 - 100 * offsets[0];
    const std::vector<Sample> lattice = {{onLattice, 0, 0}, {onLattice, 4, 2}};
    for (bool damping : {true, false})
    {
        noise.damping = damping;
        noise.frequency = 0.5f;
        const std::vector<Sample> low = Field(noise, lattice, 0);
        noise.frequency = 2;
        const std::vector<Sample> high = Field(noise, lattice, 0);
        for (size_t i = 0; i < lattice.size(); ++i)
        {
            EXPECT_NEAR(std::fabs(low[i].z), damping ? 2 : 1, 1e-3f) << damping << " " << i;
            EXPECT_NEAR(std::fabs(high[i].z), damping ? 2 : 4, 1e-3f) << damping << " " << i;
        }
    }

    noise.quality = 2;
    noise.damping = true;
    noise.frequency = 0.37f;
    const std::vector<Sample> at = Scattered(12);
    const std::vector<Sample> base = Field(noise, at);
    noise.octaveScale = 3.5f;
    noise.octaveMultiplier = 0.1f;
    const std::vector<Sample> sameOctave = Field(noise, at);
    noise.octaves = 3;
    const std::vector<Sample> threeOctaves = Field(noise, at);
    for (size_t i = 0; i < at.size(); ++i)
    {
        EXPECT_EQ(sameOctave[i].x, base[i].x);
        EXPECT_EQ(sameOctave[i].y, base[i].y);
        EXPECT_NE(threeOctaves[i].x, base[i].x);
    }
}

TEST(NoiseModule, OneDimensionalNoiseTiesEachComponentToOneCoordinate)
{
    NoiseModule noise;
    noise.quality = 0;
    const std::vector<Sample> at = {
        {0.3f, 1.7f, -2.2f}, {5.1f, 1.7f, 9.4f}, {0.3f, 6.6f, -2.2f}, {-3.0f, 1.7f, -2.2f}, {0.3f, 1.7f, 4.0f}};
    const std::vector<Sample> v = Field(noise, at);
    // x and z changed, y kept: vx stays.
    EXPECT_EQ(v[1].x, v[0].x);
    EXPECT_NE(v[2].x, v[0].x);
    // vy follows z alone, vz x alone.
    EXPECT_EQ(v[2].y, v[0].y);
    EXPECT_EQ(v[3].y, v[0].y);
    EXPECT_NE(v[4].y, v[0].y);
    EXPECT_EQ(v[2].z, v[0].z);
    EXPECT_EQ(v[4].z, v[0].z);
    EXPECT_NE(v[3].z, v[0].z);
}

TEST(NoiseModule, TheDefaultRemapDoublesSmallComponentsAndCapsLargeOnes)
{
    NoiseModule noise;
    noise.frequency = 0.8f;
    noise.damping = false;
    const std::vector<Sample> at = Scattered(40);
    const std::vector<Sample> plain = Field(noise, at);
    noise.remapEnabled = true;
    const std::vector<Sample> remapped = Field(noise, at);
    const float f = noise.frequency;
    int capped = 0;
    for (size_t i = 0; i < at.size(); ++i)
    {
        for (auto [c, r] : {std::pair(plain[i].x, remapped[i].x), std::pair(plain[i].y, remapped[i].y),
                            std::pair(plain[i].z, remapped[i].z)})
        {
            const float expected = std::fabs(c) <= f ? 2 * c : std::copysign(2 * f, c);
            EXPECT_NEAR(r, expected, 1e-4f) << i << " " << c;
            capped += std::fabs(c) > f;
        }
    }
    EXPECT_GT(capped, 0);
}

TEST(NoiseModule, TheFieldIsFreeOfDivergence)
{
    for (int quality : {1, 2})
    {
        NoiseModule noise;
        noise.quality = quality;
        noise.frequency = 0.6f;
        noise.octaves = 2;
        const float h = 0.01f;
        for (const Sample& p : Scattered(10))
        {
            const std::vector<Sample> v = Field(noise, {{p.x + h, p.y, p.z},
                                                        {p.x - h, p.y, p.z},
                                                        {p.x, p.y + h, p.z},
                                                        {p.x, p.y - h, p.z},
                                                        {p.x, p.y, p.z + h},
                                                        {p.x, p.y, p.z - h}});
            const float divergence = (v[0].x - v[1].x + v[2].y - v[3].y + v[4].z - v[5].z) / (2 * h);
            // Against the field's own slopes, which run to a few units per unit here.
            const float slope = std::fabs(v[0].x - v[1].x) / (2 * h) + std::fabs(v[2].y - v[3].y) / (2 * h);
            EXPECT_LT(std::fabs(divergence), 0.01f + 0.01f * slope) << quality << " at " << p.x;
        }
    }
}

TEST(NoiseModule, AnUnknownDimensionCountIsReportedAndMovesNothing)
{
    NoiseModule noise;
    noise.quality = 3;
    LogCapture log;
    for (const Sample& v : Field(noise, Scattered(5)))
        EXPECT_EQ(Length(v), 0);
    EXPECT_EQ(log.Count("Unexpected number of dimensions passed to particle noise"), 1);
}

TEST(NoiseModule, WorkersGiveTheVelocitiesOneThreadDoes)
{
    NoiseModule noise;
    noise.separateAxes = true;
    ResetToConstant(noise.strengthY, 2);
    const std::vector<Sample> at = Scattered(2203);
    const std::vector<Sample> inline_ = Field(noise, at);
    CreateWorkerJobQueue("Tessaly Job System", "Worker Thread", 4);
    const std::vector<Sample> onWorkers = Field(noise, at);
    StopJobSystem();
    for (size_t i = 0; i < at.size(); ++i)
    {
        EXPECT_EQ(onWorkers[i].x, inline_[i].x) << i;
        EXPECT_EQ(onWorkers[i].y, inline_[i].y) << i;
        EXPECT_EQ(onWorkers[i].z, inline_[i].z) << i;
    }
}
