#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometryJob.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
std::vector<float> Positions(const UVModule& uv, const ParticleBuffer& particles)
{
    std::vector<float> out((particles.GetParticleCount() + 3) & ~size_t(3), -1);
    uv.Update(particles, out.data());
    out.resize(particles.GetParticleCount());
    return out;
}

void SetAges(ParticleBuffer& particles, std::initializer_list<float> ages)
{
    size_t i = 0;
    for (float age : ages)
        particles.agePercent[i++] = age;
}
} // namespace

TEST(UVModule, TheDefaultsRunOverTheSheetOnceInALife)
{
    UVModule uv;
    ParticleBuffer particles;
    AddParticles(particles, 3, 1);
    SetAges(particles, {0, 50, 100});
    const std::vector<float> positions = Positions(uv, particles);
    EXPECT_FLOAT_EQ(positions[0], 0);
    EXPECT_FLOAT_EQ(positions[1], 0.49995f);
    EXPECT_FLOAT_EQ(positions[2], 0.9999f);
}

TEST(UVModule, AConstantFrameIsLoadedShortOfOneButABindingsOneWraps)
{
    UVModule uv;
    uv.frameOverTime.minMaxState = kMinMaxCurveConstant;
    uv.frameOverTime.scalar = 1;
    ParticleBuffer particles;
    AddParticles(particles, 5, 1);
    // As a binding leaves it: frac(1) is 0.
    for (float p : Positions(uv, particles))
        EXPECT_EQ(p, 0);
    uv.CheckConsistency();
    for (float p : Positions(uv, particles))
        EXPECT_FLOAT_EQ(p, 0.9999f);
}

TEST(UVModule, ASingleRowStaysInItsRowAndARandomRowInOneRowForALife)
{
    UVModule uv;
    uv.animationType = kUVAnimationSingleRow;
    uv.tilesX = 3;
    uv.tilesY = 4;
    uv.rowIndex = 9;
    uv.randomRow = false;
    uv.CheckConsistency();
    EXPECT_EQ(uv.rowIndex, 3);
    ParticleBuffer particles;
    AddParticles(particles, 40, 1);
    for (size_t i = 0; i < 40; ++i)
        particles.agePercent[i] = 2.5f * float(i);
    for (float p : Positions(uv, particles))
    {
        EXPECT_GE(p, 0.75f);
        EXPECT_LT(p, 1.0f);
    }

    uv.randomRow = true;
    const std::vector<float> young = Positions(uv, particles);
    for (size_t i = 0; i < 40; ++i)
        particles.agePercent[i] = 99;
    const std::vector<float> old = Positions(uv, particles);
    int rowsSeen = 0;
    for (int row = 0; row < 4; ++row)
    {
        bool seen = false;
        for (size_t i = 0; i < 40; ++i)
            seen = seen || std::floor(young[i] * 4) == row;
        rowsSeen += seen;
    }
    EXPECT_EQ(rowsSeen, 4);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(std::floor(young[i] * 4), std::floor(old[i] * 4)) << i;
}

TEST(UVModule, ACurvedStartFrameIsReadAtTimeZeroOnly)
{
    UVModule uv;
    uv.frameOverTime.minMaxState = kMinMaxCurveConstant;
    uv.frameOverTime.scalar = 0.25f;
    uv.cycles = 2;
    uv.startFrame.minMaxState = kMinMaxCurveCurve;
    uv.startFrame.scalar = 1;
    // 0.3 at the start, 0.9 at the end.
    const Keyframe keys[2] = {Keyframe(0, 0.3f, 0.6f, 0.6f), Keyframe(1, 0.9f, 0.6f, 0.6f)};
    uv.startFrame.maxCurve.Assign(keys, keys + 2);
    uv.startFrame.BuildOptimized();
    ParticleBuffer particles;
    AddParticles(particles, 3, 1);
    SetAges(particles, {0, 60, 100});
    for (float p : Positions(uv, particles))
        EXPECT_FLOAT_EQ(p, 0.8f);
}

TEST(UVModule, TheGeometryDrawsEachQuadFromItsFramesTile)
{
    constexpr uint32_t kMask = kStreamPosition | kStreamUV;
    constexpr uint32_t kStride = GetParticleVertexStride(kMask);
    for (bool sheet : {false, true})
    {
        auto* shared = new ParticleSharedData;
        AddParticles(shared->particles, 1, 1);
        // Frame 2 of a 2 × 2 sheet: the bottom row's left tile.
        shared->particles.agePercent[0] = 75;
        shared->uv.SetEnabled(sheet);
        shared->uv.tilesX = shared->uv.tilesY = 2;
        ParticleGeometryRecord record;
        record.shared = shared;
        record.data.settings.streamMask = kMask;
        record.data.sheetWord = sheet ? 2 | (2 << 12) : 0x1001;
        for (Matrix4x4f* m : {&record.data.worldToCamera, &record.data.cameraToWorld, &record.data.simulationToWorld,
                              &record.data.simulationToCamera, &record.data.systemRotation})
            m->MakeIdentity();
        std::vector<uint8_t> vertices(4 * kStride, 0xCD);
        DynamicGeometryJob header{vertices.data(), nullptr, 4, 0, int32_t(kStride), 0};
        ParticleGeometryJobBlock block{DynamicGeometryJobSet{&header, nullptr, 0}, 1, 1, &record};
        RunParticleGeometryJob(&block.set, 0);
        const float whole[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const float tile[4][2] = {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}};
        const uint32_t offset = GetParticleVertexStreamOffset(kMask, kStreamUV);
        for (int corner = 0; corner < 4; ++corner)
        {
            float uv[2];
            std::memcpy(uv, vertices.data() + corner * kStride + offset, sizeof uv);
            EXPECT_FLOAT_EQ(uv[0], sheet ? tile[corner][0] : whole[corner][0]) << sheet << " corner " << corner;
            EXPECT_FLOAT_EQ(uv[1], sheet ? tile[corner][1] : whole[corner][1]) << sheet << " corner " << corner;
        }
        shared->DropReference();
    }
}
