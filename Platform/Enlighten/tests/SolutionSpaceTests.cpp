#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/MultithreadCpuUpdateManager.h"
#include "Platform/Enlighten/SolutionSpace.h"

namespace
{
// A rectangle of a host buffer, counting its releases.
class BufferUpdater : public Enlighten::IGpuTextureUpdater
{
public:
    BufferUpdater(uint8_t* pixels, int32_t rowBytes, int& releases)
        : m_Pixels(pixels), m_RowBytes(rowBytes), m_Releases(releases)
    {
    }
    void Release() override
    {
        ++m_Releases;
        this->~BufferUpdater();
        Geo::AlignedFree(this);
    }
    uint8_t* GetPixels() override { return m_Pixels; }
    int32_t GetRowBytes() const override { return m_RowBytes; }
    int32_t GetPixelOffset() const override { return 0; }
    bool IsCpuWritable() const override { return true; }
    void BeginUpdate() override {}
    void EndUpdate() override {}
    bool IsKind(int32_t kind) const override { return kind == 3; }

private:
    uint8_t* m_Pixels;
    int32_t m_RowBytes;
    int& m_Releases;
};

class BufferTexture : public Enlighten::IGpuTexture
{
public:
    explicit BufferTexture(BufferUpdater* updater) : m_Updater(updater) {}
    void Release() override
    {
        m_Updater->Release();
        this->~BufferTexture();
        Geo::AlignedFree(this);
    }
    Enlighten::IGpuTextureUpdater* GetUpdater() override { return m_Updater; }

    static BufferTexture* Create(uint8_t* pixels, int32_t rowBytes, int& releases)
    {
        void* updater = Geo::AlignedMalloc(sizeof(BufferUpdater), alignof(BufferUpdater));
        void* texture = Geo::AlignedMalloc(sizeof(BufferTexture), alignof(BufferTexture));
        return new (texture) BufferTexture(new (updater) BufferUpdater(pixels, rowBytes, releases));
    }

private:
    BufferUpdater* m_Updater;
};

class SolutionSpaceTest : public ::testing::Test
{
protected:
    void SetUp() override { Geo::SetMemoryAllocator(&m_Allocator); }
    void TearDown() override { Geo::SetMemoryAllocator(nullptr); }

    Enlighten::RadSystemCore* MakeCore(int32_t width, int32_t height)
    {
        Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
        Enlighten::SetOutputSize(*core, width, height);
        return core;
    }

    Geo::AnsiAllocator m_Allocator;
};

float Decode(const uint8_t (&texel)[4], int channel)
{
    return Enlighten::kOutputRange * float(texel[3]) / 255.0f * float(texel[channel]) / 255.0f;
}

TEST(SolutionSpaceEncodingTest, TexelsDecodeToTheValueWithinOneStep)
{
    struct Case
    {
        float value[3];
        std::array<uint8_t, 4> texel;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
        {{5.0f, 5.0f, 5.0f}, {255, 255, 255, 255}},
        // Multiplier ceil(1 / 5 x 255) = 51, so red decodes to exactly 1; 0.5 x 255 rounds up.
        {{1.0f, 0.5f, 0.25f}, {255, 128, 64, 51}},
        // Past the range, negative and not-a-number channels.
        {{10.0f, -1.0f, nan}, {255, 0, 0, 255}},
    };
    for (const Case& test : cases)
    {
        uint8_t texel[4];
        Enlighten::EncodeRGBM(test.value, texel);
        EXPECT_EQ((std::array<uint8_t, 4>{texel[0], texel[1], texel[2], texel[3]}), test.texel) << test.value[0];
    }
    // Any value in range comes back within one step of its multiplier.
    for (float v = 0.01f; v < 5.0f; v *= 1.37f)
    {
        const float value[3] = {v, 0.3f * v, 0.0f};
        uint8_t texel[4];
        Enlighten::EncodeRGBM(value, texel);
        const float step = Enlighten::kOutputRange * float(texel[3]) / 255.0f / 255.0f;
        EXPECT_NEAR(Decode(texel, 0), v, step) << v;
        EXPECT_NEAR(Decode(texel, 1), 0.3f * v, step) << v;
    }
}

TEST_F(SolutionSpaceTest, AllocationRefusesOtherFormatsAndNegativeSizesWithoutTakingTheTextures)
{
    Enlighten::RadSystemCore* core = MakeCore(2, 2);
    int releases = 0;
    uint8_t pixels[16] = {};
    Enlighten::IGpuTexture* const textures[4] = {BufferTexture::Create(pixels, 8, releases), nullptr, nullptr, nullptr};
    EXPECT_EQ(Enlighten::AllocateSystemSolutionSpace(*core, textures, 5), nullptr);
    Enlighten::SetOutputSize(*core, -1, 2);
    EXPECT_EQ(Enlighten::AllocateSystemSolutionSpace(*core, textures, Enlighten::kOutputFormatRGBM), nullptr);
    EXPECT_EQ(releases, 0);
    Enlighten::SetOutputSize(*core, 2, 2);
    Enlighten::RadSystemSolutionSpace* space =
        Enlighten::AllocateSystemSolutionSpace(*core, textures, Enlighten::kOutputFormatRGBM);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->m_Width, 2);
    EXPECT_EQ(space->m_Height, 2);
    Enlighten::ReleaseSystemSolutionSpace(space);
    EXPECT_EQ(releases, 1);
    core->Release();
}

// A light straight down on three upward points of a 2 x 2 output at (1, 2) of an 8 x 8 atlas: each
// written texel holds the light's colour, the fourth and everything outside the rectangle stay as they
// were, both textures get the same texels, and a released space is written no more.
TEST_F(SolutionSpaceTest, SolvesWriteTheEncodedIrradianceIntoTheRectangleUntilTheSpaceIsReleased)
{
    constexpr int32_t kAtlas = 8, kRowBytes = kAtlas * 4;
    std::vector<uint8_t> first(kAtlas * kRowBytes, 7), second(kAtlas * kRowBytes, 7);
    const size_t offset = 2 * kRowBytes + 1 * 4;
    int releases = 0;
    Enlighten::IGpuTexture* const textures[4] = {BufferTexture::Create(first.data() + offset, kRowBytes, releases),
                                                 BufferTexture::Create(second.data() + offset, kRowBytes, releases),
                                                 nullptr, nullptr};
    Enlighten::RadSystemCore* core = MakeCore(2, 2);
    Enlighten::RadSystemSolutionSpace* space =
        Enlighten::AllocateSystemSolutionSpace(*core, textures, Enlighten::kOutputFormatRGBM);
    ASSERT_NE(space, nullptr);

    Enlighten::BaseSystem system(Geo::GeoGuid{1, 2});
    const Enlighten::InputPoint up{{0, 0, 0}, {0, 1, 0}};
    system.SetInputPoints({up, up, up});
    Enlighten::LightRecord sun;
    sun.m_Kind = Enlighten::kDirectionalLight;
    sun.m_Colour[0] = 1.0f;
    sun.m_Colour[1] = 0.5f;
    sun.m_Colour[2] = 0.25f;
    sun.m_Direction[1] = -1.0f;
    sun.m_DirectionalMarker = -1;
    sun.m_Guid = Geo::GeoGuid{9, 9};

    Enlighten::MultithreadCpuUpdateManager manager(true);
    manager.EnqueueAddSystem(&system);
    manager.EnqueueUpdateLight(sun);
    manager.EnqueueSetSolutionSpace(system.GetGuid(), space);
    manager.EnqueueSetUpdateCounters(-1);
    manager.RunUpdate();
    manager.FlushCommands();

    const std::array<uint8_t, 4> lit{255, 128, 64, 51}, untouched{7, 7, 7, 7};
    for (const std::vector<uint8_t>* atlas : {&first, &second})
    {
        for (int32_t y = 0; y < kAtlas; ++y)
            for (int32_t x = 0; x < kAtlas; ++x)
            {
                const uint8_t* p = atlas->data() + y * kRowBytes + x * 4;
                const bool written = (y == 2 && (x == 1 || x == 2)) || (y == 3 && x == 1);
                EXPECT_EQ((std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]}), written ? lit : untouched)
                    << x << ", " << y;
            }
    }

    manager.EnqueueReleaseSolutionSpaces({space, nullptr});
    manager.FlushCommands();
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(system.GetSolutionSpace(), nullptr);
    std::fill(first.begin(), first.end(), 7);
    manager.RunUpdate();
    manager.EnqueueRemoveSystem(system.GetGuid());
    manager.FlushCommands();
    EXPECT_EQ(system.GetSolveCount(), 2u);
    EXPECT_EQ(first, std::vector<uint8_t>(first.size(), 7));
    core->Release();
}
} // namespace
