#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/GI/Enlighten/GIAtlasTextures.h"
#include "Runtime/GI/Enlighten/GIBlobReaders.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using gitest::GIBlobFixture;

std::string Int32Bytes(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

class GIBlobReadersTest : public GIBlobFixture
{
protected:
    std::string Name(const char* extension) const { return GetGIFileName(m_Hash, extension).c_str(); }
    EngineString Folder() const { return m_GIFolder.c_str(); }

    LogCapture m_Log;
};

TEST(GIFileNamesTest, NamesAreTheHashDigitsInTheirFirstTwoDigitsFolder)
{
    Hash128 hash;
    hash.bytes[0] = 0x0a;
    hash.bytes[15] = 0xff;
    EXPECT_STREQ(GetGIFileName(hash, "iws.neo").c_str(), "0a/0a0000000000000000000000000000ff.iws.neo");
    EXPECT_STREQ(GetGIFileName(hash, "").c_str(), "0a/0a0000000000000000000000000000ff");
    const struct
    {
        int platform;
        const char* suffix;
    } suffixes[] = {{-1, "neo"}, {0, "ref"}, {1, "sse"}, {2, "nil"}, {4, "nil"}, {5, "neo"}, {6, "nil"}, {-2, "nil"}};
    for (const auto& c : suffixes)
        EXPECT_STREQ(GetGIPlatformSuffix(c.platform), c.suffix) << c.platform;
}

TEST_F(GIBlobReadersTest, InputWorkspaceLoadsFromItsHashFolder)
{
    Enlighten::InputWorkspace* written = Enlighten::InputWorkspace::Create();
    written->m_Header[0] = 0x0a;
    ASSERT_TRUE(written->SetBlock(3, 1, 2, "points", 6));
    WriteBlob("0a/0a0102030405060708090a0b0c0d0e0f.iws.neo", gitest::KitBlobBytes(*written));
    written->Release();

    Enlighten::InputWorkspace* workspace = nullptr;
    ASSERT_TRUE(LoadGIInputWorkspace(workspace, Folder(), m_Hash, kGIDefaultPlatform));
    EXPECT_EQ(workspace->GetGuid()[0], 0x0a);
    EXPECT_EQ(workspace->m_Blocks[3].m_Length, 6);
    workspace->Release();
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(GIBlobReadersTest, ArchiveFolderWithoutTheFileFallsBackToItsLightmapsFolder)
{
    MemoryFileSystem archive("archive:");
    FileSystemRootInstance()->Mount(&archive);
    {
        FileEntryRecord folder("archive:/Lightmaps/0a");
        ASSERT_TRUE(folder.CreateDirectory());
        FileAccessor writer;
        ASSERT_TRUE(writer.Open(("archive:/Lightmaps/" + Name("rsc.neo")).c_str(), kFileModeWrite));
        const std::string bytes = gitest::RadSystemCoreBytes();
        uint64_t written = 0;
        ASSERT_TRUE(writer.Write(bytes.size(), bytes.data(), written));
    }
    Enlighten::RadSystemCore* core = nullptr;
    EXPECT_TRUE(LoadGIRadSystemCore(core, "archive:/A/B", m_Hash, kGIDefaultPlatform));
    if (core != nullptr)
        core->Release();
    FileSystemRootInstance()->Unmount(&archive);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(GIBlobReadersTest, MissingFileIsReportedByItsRelativeName)
{
    Enlighten::RadSystemCore* core = nullptr;
    EXPECT_FALSE(LoadGIRadSystemCore(core, Folder(), m_Hash, kGIDefaultPlatform));
    EXPECT_EQ(core, nullptr);
    ASSERT_EQ(m_Log.Entries().size(), 1u);
    EXPECT_EQ(m_Log.Entries()[0].message, "Failed opening GI file: '" + Name("rsc.neo") + "'.\n");
}

TEST_F(GIBlobReadersTest, KitBlobFailuresReportTheKitsMessageThenTheFile)
{
    const std::string core = gitest::RadSystemCoreBytes();
    const size_t firstLength = 8 + 48 + 4;
    const struct
    {
        const char* name;
        std::string bytes;
        const char* kitMessage;
    } cases[] = {
        {"another version", core.substr(0, 4) + Int32Bytes(36) + core.substr(8), nullptr},
        {"wrong magic", Int32Bytes(0) + core.substr(4), "ReadRadSystemCore failed : invalid data format"},
        {"negative length", core.substr(0, firstLength) + Int32Bytes(-1) + core.substr(firstLength + 4),
         "ReadRadSystemCore failed : corrupt data"},
        {"length past the end", core.substr(0, firstLength) + Int32Bytes(1 << 30) + core.substr(firstLength + 4),
         "ReadRadSystemCore failed : corrupt data"},
        {"cut in a kept block", core.substr(0, firstLength + 6), "ReadRadSystemCore failed : corrupt data"},
    };
    const std::string failed = "Failed reading from: '" + Name("rsc.neo") + "'.\n";
    for (const auto& c : cases)
    {
        WriteBlob(Name("rsc.neo"), c.bytes);
        m_Log.Clear();
        Enlighten::RadSystemCore* read = nullptr;
        EXPECT_FALSE(LoadGIRadSystemCore(read, Folder(), m_Hash, kGIDefaultPlatform)) << c.name;
        std::vector<std::string> messages;
        for (const LogCapture::Entry& entry : m_Log.Entries())
            messages.push_back(entry.message);
        std::vector<std::string> expected;
        if (c.kitMessage != nullptr)
            expected.push_back(c.kitMessage);
        expected.push_back(failed);
        EXPECT_EQ(messages, expected) << c.name;
        EXPECT_EQ(m_Allocator.m_Live.load(), 0) << c.name;
    }
}

TEST_F(GIBlobReadersTest, CutSkippedBlockOfACoreStillLoads)
{
    std::string core = gitest::RadSystemCoreBytes();
    // The third block, written empty, claims 64 bytes that are not there.
    core.replace(core.size() - 4, 4, Int32Bytes(64));
    WriteBlob(Name("rsc.neo"), core);
    Enlighten::RadSystemCore* read = nullptr;
    ASSERT_TRUE(LoadGIRadSystemCore(read, Folder(), m_Hash, kGIDefaultPlatform));
    EXPECT_EQ(std::memcmp(read->m_Blocks[0].m_Data, "light", 5), 0);
    read->Release();
}

TEST_F(GIBlobReadersTest, MaterialDataCutInItsSecondBlockStillLoads)
{
    Enlighten::ClusterAlbedoWorkspaceMaterialData* material = Enlighten::ClusterAlbedoWorkspaceMaterialData::Create();
    ASSERT_TRUE(material->SetBlock(0, 0, 0, "albedo", 6));
    ASSERT_TRUE(material->SetBlock(1, 0, 0, "emission", 8));
    const std::string bytes = gitest::KitBlobBytes(*material);
    material->Release();
    WriteBlob(Name("caw"), bytes.substr(0, bytes.size() - 2));
    Enlighten::ClusterAlbedoWorkspaceMaterialData* read = nullptr;
    ASSERT_TRUE(LoadGIMaterialData(read, Folder(), m_Hash));
    EXPECT_EQ(read->m_Blocks[0].m_Length, 6);
    read->Release();
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(GIBlobReadersTest, VisibilityDataIsItsLengthsBytes)
{
    void* data = nullptr;
    WriteBlob(Name("vis"), Int32Bytes(3) + "abc");
    ASSERT_TRUE(LoadGIVisibilityData(data, Folder(), m_Hash));
    EXPECT_EQ(std::memcmp(data, "abc", 3), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 16, 0u);
    Geo::AlignedFree(data);
    for (const std::string& bytes : {Int32Bytes(-1), Int32Bytes(4) + "abc", Int32Bytes(0x7fffffff), std::string("ab")})
    {
        WriteBlob(Name("vis"), bytes);
        data = nullptr;
        EXPECT_FALSE(LoadGIVisibilityData(data, Folder(), m_Hash));
        EXPECT_EQ(data, nullptr);
    }
}

TEST_F(GIBlobReadersTest, RGBXTextureLoadsThroughTheKit)
{
    Geo::GeoRGBXTexture* written = Geo::GeoRGBXTexture::Create();
    ASSERT_TRUE(written->Resize(2, 1));
    written->GetTexels()[4] = 200;
    MemoryGeoStream saved;
    ASSERT_TRUE(written->Save(saved));
    const std::string bytes = saved.Bytes();
    written->Release();
    WriteBlob(Name("rgb"), bytes);
    Geo::GeoRGBXTexture* texture = nullptr;
    ASSERT_TRUE(LoadGIRGBXTexture(texture, Folder(), m_Hash));
    EXPECT_EQ(texture->GetWidth(), 2);
    EXPECT_EQ(texture->GetTexels()[4], 200);
    texture->Release();

    WriteBlob(Name("rgb"), bytes.substr(0, bytes.size() - 1));
    texture = nullptr;
    EXPECT_FALSE(LoadGIRGBXTexture(texture, Folder(), m_Hash));
    EXPECT_EQ(texture, nullptr);
}

// A texture of no columns holds no texels at all; placing it leaves the atlas as it was.
TEST_F(GIBlobReadersTest, AnRGBXTextureWithoutColumnsPlacesNothingInTheAtlas)
{
    WriteBlob(Name("rgb"), std::string("RGBX") + Int32Bytes(0) + Int32Bytes(3));
    Geo::GeoRGBXTexture* texture = nullptr;
    ASSERT_TRUE(LoadGIRGBXTexture(texture, Folder(), m_Hash));
    EXPECT_EQ(texture->GetHeight(), 3);
    std::vector<uint8_t> atlas(8 * 8 * 4, 0xAB);
    GIAtlasTextures::CopyRGBXToAtlas(*texture, atlas.data(), 8 * 4, 2, 2);
    EXPECT_EQ(atlas, std::vector<uint8_t>(8 * 8 * 4, 0xAB));
    texture->Release();
}

TEST_F(GIBlobReadersTest, TexelIdMapSizesAreCheckedAgainstTheFile)
{
    TexelIdMap* map = nullptr;
    WriteBlob(Name("ecm"), Int32Bytes(2) + Int32Bytes(1) + Int32Bytes(7) + Int32Bytes(9));
    ASSERT_TRUE(LoadGITexelIdMap(map, Folder(), m_Hash));
    EXPECT_EQ(map->m_Values[1], 9);
    FreeTexelIdMap(map);

    WriteBlob(Name("ecm"), Int32Bytes(0) + Int32Bytes(0));
    map = nullptr;
    ASSERT_TRUE(LoadGITexelIdMap(map, Folder(), m_Hash));
    EXPECT_EQ(map->m_Values, nullptr);
    FreeTexelIdMap(map);

    const std::string refused[] = {
        Int32Bytes(2) + Int32Bytes(1) + Int32Bytes(7),
        Int32Bytes(0x7fffffff) + Int32Bytes(0x7fffffff),
        Int32Bytes(-2) + Int32Bytes(-3),
        Int32Bytes(2),
    };
    for (const std::string& bytes : refused)
    {
        WriteBlob(Name("ecm"), bytes);
        map = nullptr;
        EXPECT_FALSE(LoadGITexelIdMap(map, Folder(), m_Hash));
        EXPECT_EQ(map, nullptr);
    }
}

TEST_F(GIBlobReadersTest, ProbePositionsCountIsCheckedAgainstTheFile)
{
    const float position[4] = {1, 2, 3, 1};
    const std::string entry(reinterpret_cast<const char*>(position), 16);
    ProbeSetPositions* positions = nullptr;
    WriteBlob(Name("pos"), Int32Bytes(2) + entry + entry);
    ASSERT_TRUE(LoadGIProbeSetPositions(positions, Folder(), m_Hash));
    ASSERT_EQ(positions->size(), 2u);
    EXPECT_EQ((*positions)[1].z, 3.0f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(positions->data()) % 16, 0u);
    FreeProbeSetPositions(positions);

    WriteBlob(Name("pos"), Int32Bytes(0));
    positions = nullptr;
    ASSERT_TRUE(LoadGIProbeSetPositions(positions, Folder(), m_Hash));
    EXPECT_TRUE(positions->empty());
    FreeProbeSetPositions(positions);

    for (const std::string& bytes : {Int32Bytes(3) + entry + entry, Int32Bytes(-1) + entry, std::string()})
    {
        WriteBlob(Name("pos"), bytes);
        positions = nullptr;
        EXPECT_FALSE(LoadGIProbeSetPositions(positions, Folder(), m_Hash));
        EXPECT_EQ(positions, nullptr);
    }
}
} // namespace
