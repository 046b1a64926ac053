#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Enlighten/GeoErrorLog.h"
#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"

namespace
{
std::vector<std::string> g_Errors;

class KitBlobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Geo::SetMemoryAllocator(&m_Allocator);
        Geo::SetErrorLogHandler([](const char* message) { g_Errors.push_back(message); });
        g_Errors.clear();
    }
    void TearDown() override
    {
        Geo::SetErrorLogHandler(nullptr);
        Geo::SetMemoryAllocator(nullptr);
    }

    // A radiosity core with a GUID of 1, 2, 3 … and blocks of 5 and 0 bytes, written by the kit.
    static std::string WrittenCore()
    {
        Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
        for (uint8_t i = 0; i < 16; ++i)
            core->m_Header[i] = uint8_t(i + 1);
        EXPECT_TRUE(core->SetBlock(0, 7, 8, "light", 5));
        MemoryGeoStream stream;
        EXPECT_TRUE(Enlighten::WriteKitBlob(stream, *core));
        core->Release();
        return stream.Bytes();
    }

    Geo::AnsiAllocator m_Allocator;
};

TEST(KitMemoryTest, AllocationsFailUntilAnAllocatorIsInstalled)
{
    EXPECT_EQ(Geo::AlignedMalloc(16, 16), nullptr);
    EXPECT_EQ(Enlighten::InputWorkspace::Create(), nullptr);
    Geo::AnsiAllocator allocator;
    Geo::SetMemoryAllocator(&allocator);
    void* p = Geo::AlignedMalloc(24, 16);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    Geo::AlignedFree(p);
    Geo::SetMemoryAllocator(nullptr);
}

TEST_F(KitBlobTest, WrittenCoreReadsBackItsHeaderAndKeptBlocks)
{
    const std::string bytes = WrittenCore();
    ASSERT_EQ(bytes.size(), 8u + 48 + 3 * 8 + 5);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x74\x51\x10\xAD", 4));
    MemoryGeoStream stream(bytes);
    Enlighten::RadSystemCore* core = Enlighten::ReadRadSystemCore(stream);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetGuid()[15], 16);
    EXPECT_EQ(core->m_Blocks[0].m_First, 7);
    EXPECT_EQ(core->m_Blocks[0].m_Second, 8);
    ASSERT_EQ(core->m_Blocks[0].m_Length, 5);
    EXPECT_EQ(std::memcmp(core->m_Blocks[0].m_Data, "light", 5), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(core->m_Blocks[0].m_Data) % 16, 0u);
    EXPECT_EQ(core->m_Blocks[1].m_Data, nullptr);
    core->Release();
    EXPECT_TRUE(g_Errors.empty());
}

TEST_F(KitBlobTest, WrongMagicIsReportedByKindAndAnotherVersionSilently)
{
    const std::string wrongMagic = std::string("\0\0\0\0", 4) + WrittenCore().substr(4);
    struct Case
    {
        bool (*read)(Geo::IGeoStream&);
        const char* message;
    } cases[] = {
        {[](Geo::IGeoStream& s) { return Enlighten::ReadInputWorkspace(s) != nullptr; },
         "ReadInputWorkspace failed : invalid data format"},
        {[](Geo::IGeoStream& s) { return Enlighten::ReadClusterAlbedoWorkspaceMaterialData(s) != nullptr; },
         "ReadClusterAlbedoWorkspaceMaterialData failed : invalid data format"},
        {[](Geo::IGeoStream& s) { return Enlighten::ReadRadSystemCore(s) != nullptr; },
         "ReadRadSystemCore failed : invalid data format"},
        {[](Geo::IGeoStream& s) { return Enlighten::ReadRadProbeSetCore(s) != nullptr; },
         "ReadRadProbeSetCore failed : invalid data format"},
    };
    for (const Case& c : cases)
    {
        g_Errors.clear();
        MemoryGeoStream stream(wrongMagic);
        EXPECT_FALSE(c.read(stream));
        EXPECT_EQ(g_Errors, std::vector<std::string>{c.message});
    }
    // The core's bytes carry version 37, which no other kind has.
    g_Errors.clear();
    MemoryGeoStream probeSet(WrittenCore());
    EXPECT_EQ(Enlighten::ReadRadProbeSetCore(probeSet), nullptr);
    EXPECT_TRUE(g_Errors.empty());
}

TEST_F(KitBlobTest, BlockLengthsThatAreNotThereFailTheCore)
{
    const std::string bytes = WrittenCore();
    const size_t firstLength = 8 + 48 + 4;
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"negative", bytes.substr(0, firstLength) + std::string("\xff\xff\xff\xff", 4) + bytes.substr(firstLength + 4)},
        {"past the end",
         bytes.substr(0, firstLength) + std::string("\xff\xff\xff\x7f", 4) + bytes.substr(firstLength + 4)},
        {"cut in a kept block", bytes.substr(0, firstLength + 4 + 3)},
    };
    for (const Case& c : cases)
    {
        g_Errors.clear();
        MemoryGeoStream stream(c.bytes);
        EXPECT_EQ(Enlighten::ReadRadSystemCore(stream), nullptr) << c.name;
        EXPECT_EQ(g_Errors, std::vector<std::string>{"ReadRadSystemCore failed : corrupt data"}) << c.name;
    }
}

TEST_F(KitBlobTest, CutSkippedBlockStillLoadsTheCore)
{
    std::string bytes = WrittenCore();
    // The third block claims 100 bytes that are not there.
    bytes[bytes.size() - 4] = 100;
    MemoryGeoStream stream(bytes);
    Enlighten::RadSystemCore* core = Enlighten::ReadRadSystemCore(stream);
    ASSERT_NE(core, nullptr);
    core->Release();
}

TEST_F(KitBlobTest, MaterialDataCutInsideItsSecondBlockIsStillProduced)
{
    Enlighten::ClusterAlbedoWorkspaceMaterialData* material = Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
    ASSERT_TRUE(material->SetBlock(0, 1, 2, "albedo", 6));
    ASSERT_TRUE(material->SetBlock(1, 3, 4, "emission", 8));
    MemoryGeoStream written;
    ASSERT_TRUE(Enlighten::WriteKitBlob(written, *material));
    material->Release();

    MemoryGeoStream cut(written.Bytes().substr(0, written.Bytes().size() - 3));
    Enlighten::ClusterAlbedoWorkspaceMaterialData* read = Enlighten::ReadClusterAlbedoWorkspaceMaterialData(cut);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Blocks[0].m_Length, 6);
    EXPECT_EQ(read->m_Blocks[1].m_Data, nullptr) << "nothing is allocated past the bytes that are there";
    read->Release();
    EXPECT_TRUE(g_Errors.empty());
}

TEST_F(KitBlobTest, RGBXTextureRoundTripsAndRefusesTexelsThatAreNotThere)
{
    Geo::GeoRGBXTexture* texture = Geo::GeoRGBXTexture::Create();
    ASSERT_TRUE(texture->Resize(2, 3));
    texture->GetTexels()[23] = 9;
    MemoryGeoStream written;
    ASSERT_TRUE(texture->Save(written));
    ASSERT_EQ(written.Bytes().size(), 12u + 24);

    MemoryGeoStream read(written.Bytes());
    ASSERT_TRUE(texture->Load(read));
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetHeight(), 3);
    EXPECT_EQ(texture->GetTexels()[23], 9);

    std::string huge = written.Bytes();
    huge[4] = '\xff';
    huge[5] = '\xff';
    MemoryGeoStream tooLarge(huge);
    EXPECT_FALSE(texture->Load(tooLarge));
    EXPECT_EQ(texture->GetWidth(), 0);
    texture->Release();
}
} // namespace
