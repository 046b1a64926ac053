#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/MaterialBuffers.h"
#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/SystemLighting.h"

namespace
{
const Geo::GeoGuid kStone{1, 1}, kLamp{2, 2};

// A workspace of n points with their materials, and the three buffers made for it.
class MaterialBuffersTest : public ::testing::Test
{
protected:
    void SetUp() override { Geo::SetMemoryAllocator(&m_Allocator); }
    void TearDown() override
    {
        for (void* memory : m_Memory)
            Geo::AlignedFree(memory);
        if (m_Workspace != nullptr)
            m_Workspace->Release();
        if (m_Materials != nullptr)
            m_Materials->Release();
        Geo::SetMemoryAllocator(nullptr);
    }

    void Make(const std::vector<Geo::GeoGuid>& materials)
    {
        m_Workspace = Enlighten::InputWorkspace::Create();
        m_Materials = Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
        const std::vector<Enlighten::InputPoint> points(materials.size(), Enlighten::InputPoint{{}, {0, 1, 0}});
        ASSERT_TRUE(
            m_Workspace->SetBlock(0, 0, 0, points.data(), int32_t(points.size() * sizeof(Enlighten::InputPoint))));
        std::vector<uint8_t> guids(materials.size() * Enlighten::kGuidBytes);
        for (size_t i = 0; i < materials.size(); ++i)
        {
            std::memcpy(&guids[i * 16], &materials[i].A, 8);
            std::memcpy(&guids[i * 16 + 8], &materials[i].B, 8);
        }
        ASSERT_TRUE(m_Materials->SetBlock(0, 0, 0, guids.data(), int32_t(guids.size())));
        m_Dynamic = Enlighten::CreateDynamicMaterialWorkspace(
            Keep(Enlighten::CalcDynamicMaterialWorkspaceSize(*m_Workspace)), *m_Workspace);
        m_Albedo = Enlighten::CreateColourBuffer(Keep(Enlighten::CalcColourBufferSize(*m_Workspace)), *m_Workspace);
        m_Emissive = Enlighten::CreateColourBuffer(Keep(Enlighten::CalcColourBufferSize(*m_Workspace)), *m_Workspace);
    }

    void* Keep(size_t bytes)
    {
        m_Memory.push_back(Geo::AlignedMalloc(bytes, 16));
        return m_Memory.back();
    }

    std::vector<float> Values(const Enlighten::ColourBuffer& buffer) const
    {
        return std::vector<float>(buffer.Values(), buffer.Values() + size_t(buffer.m_PointCount) * 3);
    }

    Geo::AnsiAllocator m_Allocator;
    std::vector<void*> m_Memory;
    Enlighten::InputWorkspace* m_Workspace = nullptr;
    Enlighten::ClusterAlbedoWorkspaceMaterialData* m_Materials = nullptr;
    Enlighten::DynamicMaterialWorkspace* m_Dynamic = nullptr;
    Enlighten::AlbedoBuffer* m_Albedo = nullptr;
    Enlighten::EmissiveBuffer* m_Emissive = nullptr;
};

// Point i reads texel (i mod width, i / width) of an image whose rows are padded; points past the
// image are black. Emission is range x alpha x channel.
TEST_F(MaterialBuffersTest, EachPointReadsItsTexelOfTheCapturedImages)
{
    Make({kStone, kStone, kStone, kStone});
    // 2 x 1 texels in rows of 12 bytes; the padding would be read by a row length taken as width x 4.
    const uint8_t pixels[12] = {255, 0, 51, 255, 102, 204, 0, 51, 9, 9, 9, 9};
    const Enlighten::TextureImage image{pixels, 2, 1, 12};
    ASSERT_TRUE(Enlighten::InitialiseAlbedoBufferFromTexture(*m_Dynamic, *m_Materials, image, *m_Albedo));
    const std::vector<float> albedo = {1.0f, 0.0f, 0.2f, 0.4f, 0.8f, 0.0f, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < albedo.size(); ++i)
        EXPECT_NEAR(Values(*m_Albedo)[i], albedo[i], 1e-6f) << i;

    const uint8_t stacked[16] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 51, 51, 7, 7, 7, 7};
    const Enlighten::TextureImage column{stacked, 1, 2, 8};
    ASSERT_TRUE(Enlighten::InitialiseEmissiveBufferFromTexture(*m_Dynamic, *m_Materials, column, 97.0f, *m_Emissive));
    const std::vector<float> emission = {97.0f, 0, 0, 0, 97.0f * 0.2f, 97.0f * 0.2f * 0.2f, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < emission.size(); ++i)
        EXPECT_NEAR(Values(*m_Emissive)[i], emission[i], 1e-4f) << i;
}

// A material made dynamic gives its points the colour set for it, also after the emission is captured
// again; the other points keep their captured emission.
TEST_F(MaterialBuffersTest, ADynamicMaterialsPointsTakeTheColourSetForIt)
{
    Make({kStone, kLamp, kStone, kLamp});
    const uint8_t pixels[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const Enlighten::TextureImage image{pixels, 4, 1, 16};
    EXPECT_FALSE(Enlighten::SetMaterialEmissiveColour(*m_Dynamic, *m_Materials, kLamp, {1.0f, 2.0f, 3.0f}))
        << "not yet dynamic";
    EXPECT_FALSE(Enlighten::InitialiseMaterialEmissiveAsDynamic(*m_Dynamic, *m_Materials, Geo::GeoGuid{9, 9}));
    ASSERT_TRUE(Enlighten::InitialiseMaterialEmissiveAsDynamic(*m_Dynamic, *m_Materials, kLamp));
    ASSERT_TRUE(Enlighten::SetMaterialEmissiveColour(*m_Dynamic, *m_Materials, kLamp, {1.0f, 2.0f, 3.0f}));
    ASSERT_TRUE(Enlighten::InitialiseEmissiveBufferFromTexture(*m_Dynamic, *m_Materials, image, 2.0f, *m_Emissive));
    const std::vector<float> expected = {2, 2, 2, 1, 2, 3, 2, 2, 2, 1, 2, 3};
    EXPECT_EQ(Values(*m_Emissive), expected);
}

TEST_F(MaterialBuffersTest, BuffersOfOtherPointsAndEmptyImagesAreRefused)
{
    Make({kStone, kStone});
    Enlighten::InputWorkspace* three = Enlighten::InputWorkspace::Create();
    const Enlighten::InputPoint points[3] = {};
    ASSERT_TRUE(three->SetBlock(0, 0, 0, points, sizeof(points)));
    Enlighten::ColourBuffer* other =
        Enlighten::CreateColourBuffer(Keep(Enlighten::CalcColourBufferSize(*three)), *three);
    three->Release();
    const uint8_t pixels[8] = {};
    EXPECT_FALSE(Enlighten::InitialiseAlbedoBufferFromTexture(*m_Dynamic, *m_Materials, {pixels, 2, 1, 8}, *other));
    EXPECT_FALSE(Enlighten::UpdateEmissiveBuffer(*m_Dynamic, *m_Materials, *other));
    EXPECT_FALSE(Enlighten::InitialiseAlbedoBufferFromTexture(*m_Dynamic, *m_Materials, {nullptr, 2, 1, 8}, *m_Albedo));
    EXPECT_FALSE(Enlighten::InitialiseAlbedoBufferFromTexture(*m_Dynamic, *m_Materials, {pixels, 2, 1, 4}, *m_Albedo))
        << "rows shorter than their texels";

    Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
    Enlighten::SetOutputSize(*core, 3, 5);
    int32_t width = 0, height = 0;
    EXPECT_TRUE(Enlighten::GetTextureSize(*core, Enlighten::kTextureKindAlbedo, width, height));
    EXPECT_EQ(width * 10 + height, 35);
    EXPECT_FALSE(Enlighten::GetTextureSize(*core, 2, width, height));
    core->Release();
}
} // namespace
