#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Archive/Lz4Compressor.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Testing/LogCapture.h"

namespace proceduraltexturecachetests
{
namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void PutUInt32(Bytes& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetUInt32(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + i];
    return value;
}

// Swaps the file's block for a valid one of only 8 bytes, with C and the length to match.
void PutShortBlock(Bytes& file)
{
    const Bytes pixels(8, 0x5A);
    Bytes block(64);
    uint64_t size = block.size();
    ASSERT_TRUE(Lz4Compressor().Compress(pixels.data(), pixels.size(), block.data(), size, 1));
    file.resize(20);
    file.insert(file.end(), block.begin(), block.begin() + size);
    PutUInt32(file, 12, static_cast<uint32_t>(size));
}

// The asset cache as a plain folder; its info file is one file name a line.
class FakeAssetCache : public AssetCacheService
{
public:
    explicit FakeAssetCache(fs::path root) : m_Root(std::move(root)) {}

    EngineString GetFolderPath(const char* folderName, bool create) override
    {
        const fs::path folder = m_Root / folderName;
        if (create)
            fs::create_directories(folder);
        return EngineString(folder.c_str());
    }
    bool ReadFolderInfo(const char* folder, time_t*, ProceduralCacheFileList* files) override
    {
        std::ifstream in(fs::path(folder) / "__info");
        if (!in)
            return false;
        for (std::string line; std::getline(in, line);)
            files->push_back(EngineString(line.c_str()));
        return true;
    }
    bool WriteFolderInfo(const char* folder, const ProceduralCacheFileList& files, const time_t* timeStamp) override
    {
        EXPECT_EQ(timeStamp, nullptr);
        std::ofstream out(fs::path(folder) / "__info", std::ios::trunc);
        for (const EngineString& name : files)
            out << name.c_str() << "\n";
        ++infoWrites;
        return true;
    }
    bool ReserveSpace(uint64_t bytes) override
    {
        reserved.push_back(bytes);
        return allowReserve;
    }
    void TouchFolder(const char* folder, time_t) override { touched.push_back(folder); }
    void AddUsedBytes(const char* filePath, uint64_t size) override { usedBytes[filePath] = size; }

    std::vector<std::string> InfoList(const fs::path& folder) const
    {
        std::vector<std::string> names;
        std::ifstream in(folder / "__info");
        for (std::string line; std::getline(in, line);)
            names.push_back(line);
        return names;
    }

    bool allowReserve = true;
    int infoWrites = 0;
    std::vector<uint64_t> reserved;
    std::vector<std::string> touched;
    std::map<std::string, uint64_t> usedBytes;

private:
    fs::path m_Root;
};

// Four bytes a pixel over the mipmap chain; keeps the images it is handed and counts live pixel blocks.
class FakeMaterialSystem : public ProceduralMaterialService
{
public:
    ~FakeMaterialSystem() override { FreeAll(images); }

    void* AllocateOutputPixels(size_t size) override
    {
        ++liveBlocks;
        return std::malloc(size);
    }
    void FreeOutputPixels(void* pixels) override
    {
        --liveBlocks;
        std::free(pixels);
    }
    void ReplaceOutputImages(ProceduralOutputImageMap&& replacement) override
    {
        FreeAll(images);
        images = std::move(replacement);
    }
    uint64_t ComputeTextureSize(int width, int height, int, int mipmapCount) const override
    {
        if (oversized)
            return 0x80000000ull;
        uint64_t size = 0;
        for (int level = 0; level < mipmapCount; ++level)
            size += uint64_t(std::max(1, width >> level)) * std::max(1, height >> level) * 4;
        return size;
    }

    void FreeAll(ProceduralOutputImageMap& map)
    {
        for (auto& entry : map)
            FreeOutputPixels(entry.second.pixels);
        map.clear();
    }

    ProceduralOutputImageMap images;
    int liveBlocks = 0;
    bool oversized = false;
};

class FakeFolders : public PlatformFoldersService
{
public:
    const char* MainBundlePath() const override { return nullptr; }
    const char* DocumentsFolderPath() const override { return nullptr; }
    const char* LibraryFolderPath() const override { return nullptr; }
    const char* CachesFolderPath() const override { return nullptr; }
    bool SetExcludedFromBackup(const char* path, bool exclude) override
    {
        if (exclude)
            excluded.push_back(path);
        return true;
    }
    std::vector<std::string> excluded;
};

class ProceduralTextureCacheTest : public testing::Test
{
protected:
    ProceduralTextureCacheTest()
    {
        char pattern[] = "/tmp/tessaly-procedural-XXXXXX";
        m_Root = mkdtemp(pattern);
        m_Cache = std::make_unique<FakeAssetCache>(m_Root);
        SetAssetCacheService(m_Cache.get());
        SetProceduralMaterialService(&m_System);
        SetPlatformFoldersService(&m_Folders);

        for (int i = 0; i < 16; ++i)
            m_Material.hash[i] = static_cast<uint8_t>(i * 17);
        m_Material.m_LoadingBehavior = 4;
        // Two outputs per texture would share a map entry; one output has no texture at all.
        m_Material.outputs = {{101, 4, 7001, 0}, {102, 4, 7002, 1}, {0, 4, 7009, 0}, {103, 4, 7003, 3}};
        m_Folder = m_Root / ProceduralCacheFolderName(m_Material.hash).c_str();
    }
    ~ProceduralTextureCacheTest() override
    {
        m_System.FreeAll(m_System.images);
        m_System.FreeAll(m_Generated);
        SetPlatformFoldersService(nullptr);
        SetProceduralMaterialService(nullptr);
        SetAssetCacheService(nullptr);
        fs::remove_all(m_Root);
    }

    // Stands in for the generator: images of distinct content per texture.
    void Generate()
    {
        const struct
        {
            int32_t texture;
            uint16_t width, height;
            uint8_t mipmaps;
        } shapes[] = {{101, 16, 8, 0}, {102, 8, 8, 1}, {103, 4, 32, 2}};
        for (const auto& shape : shapes)
        {
            ProceduralOutputImage image;
            image.description = {shape.width, shape.height, 9, 8, shape.mipmaps, 7};
            // 16 x 8 with the full chain has five levels.
            const size_t size =
                m_System.ComputeTextureSize(shape.width, shape.height, 4, shape.mipmaps != 0 ? shape.mipmaps : 5);
            image.pixels = m_System.AllocateOutputPixels(size);
            for (size_t i = 0; i < size; ++i)
                static_cast<unsigned char*>(image.pixels)[i] = static_cast<unsigned char>((i / 3) * shape.texture);
            m_Generated[shape.texture] = image;
            m_Sizes[shape.texture] = size;
        }
    }

    fs::path CacheFile(uint32_t uid) const { return m_Folder / (std::to_string(uid) + ".cache"); }

    void SaveAll()
    {
        Generate();
        SaveOutputsToCache(m_Material, m_Generated, {});
        ASSERT_EQ(m_Cache->InfoList(m_Folder), (std::vector<std::string>{"7001.cache", "7002.cache", "7003.cache"}));
    }

    void ExpectLoadedImage(int32_t texture) const
    {
        SCOPED_TRACE(texture);
        ASSERT_EQ(m_System.images.count(texture), 1u);
        const ProceduralOutputImage& loaded = m_System.images.at(texture);
        const ProceduralOutputImage& generated = m_Generated.at(texture);
        EXPECT_EQ(std::memcmp(&loaded.description, &generated.description, sizeof(ProceduralImageDescription)), 0);
        EXPECT_EQ(std::memcmp(loaded.pixels, generated.pixels, m_Sizes.at(texture)), 0);
    }

    fs::path m_Root;
    fs::path m_Folder;
    std::unique_ptr<FakeAssetCache> m_Cache;
    FakeMaterialSystem m_System;
    FakeFolders m_Folders;
    ProceduralCacheMaterial m_Material;
    ProceduralOutputImageMap m_Generated;
    std::map<int32_t, size_t> m_Sizes;
};

TEST(ProceduralCacheFolderName, SeparatesTheBytesSoThatDifferentHashesNeverShareAFolder)
{
    const uint8_t a[16] = {1, 200, 0};
    const uint8_t b[16] = {12, 0, 0};
    const uint8_t c[16] = {10, 1};
    EXPECT_STREQ(ProceduralCacheFolderName(a).c_str(), "1_200_0_0_0_0_0_0_0_0_0_0_0_0_0_0");
    EXPECT_STREQ(ProceduralCacheFolderName(b).c_str(), "12_0_0_0_0_0_0_0_0_0_0_0_0_0_0_0");
    EXPECT_EQ(ProceduralCacheFolderName(c).substr(0, 5), "10_1_");
}

TEST_F(ProceduralTextureCacheTest, SavedOutputsLoadBackIdenticallyAndSkipGeneration)
{
    SaveAll();
    EXPECT_NE(m_Material.flags & kProceduralFlagOutputsSavedToCache, 0u);
    // Every file is C + 20 bytes, reserved, accounted and kept out of backups.
    ASSERT_EQ(m_Cache->reserved.size(), 3u);
    for (uint32_t uid : {7001u, 7002u, 7003u})
    {
        const Bytes file = ReadFile(CacheFile(uid));
        ASSERT_GE(file.size(), 20u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x01, 0x0D, 0x00, 0xF0}));
        EXPECT_EQ(m_Cache->usedBytes.at(CacheFile(uid).string()), file.size());
        EXPECT_NE(std::find(m_Folders.excluded.begin(), m_Folders.excluded.end(), CacheFile(uid).string()),
                  m_Folders.excluded.end());
    }
    EXPECT_EQ(ReadFile(CacheFile(7001)).size(), m_Cache->reserved[0]);

    ProceduralCacheMaterial next = m_Material;
    next.flags = 0;
    ProceduralUIDSet loaded;
    EXPECT_TRUE(LoadOutputsFromCache(next, loaded));
    EXPECT_EQ(loaded, (ProceduralUIDSet{7001, 7002, 7003}));
    for (int32_t texture : {101, 102, 103})
        ExpectLoadedImage(texture);
    EXPECT_EQ(m_Cache->touched, (std::vector<std::string>{m_Folder.string()}));
    EXPECT_EQ(m_Cache->InfoList(m_Folder).size(), 3u);
}

TEST_F(ProceduralTextureCacheTest, ASavedSetIsNotWrittenAgain)
{
    SaveAll();
    const int writes = m_Cache->infoWrites;
    fs::remove(CacheFile(7002));
    SaveOutputsToCache(m_Material, m_Generated, {});
    EXPECT_FALSE(fs::exists(CacheFile(7002)));
    EXPECT_EQ(m_Cache->infoWrites, writes);
}

TEST_F(ProceduralTextureCacheTest, OnlyTheCachingBehavioursWithTheCacheOnReadOrWrite)
{
    SaveAll();
    const struct
    {
        int32_t behavior;
        uint32_t flags;
        bool used;
    } cases[] = {{0, 0, false}, {3, 0, false}, {6, 0, false}, {4, kProceduralFlagCacheDisabled, false}, {5, 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.behavior);
        ProceduralCacheMaterial material = m_Material;
        material.m_LoadingBehavior = c.behavior;
        material.flags = c.flags;
        material.hash[0] = 99;
        ProceduralUIDSet loaded;
        EXPECT_FALSE(LoadOutputsFromCache(material, loaded));
        SaveOutputsToCache(material, m_Generated, {});
        EXPECT_EQ(fs::exists(m_Root / ProceduralCacheFolderName(material.hash).c_str()), c.used);
        material.hash[0] = m_Material.hash[0];
        material.flags = c.flags;
        EXPECT_EQ(LoadOutputsFromCache(material, loaded), c.used);
    }
}

TEST_F(ProceduralTextureCacheTest, AnInvalidFileIsDeletedAndOnlyThatOutputIsSavedAgain)
{
    // Each damage leaves the file's signature and size fields self-consistent where it can, so that
    // only the check named in the case rejects it.
    const struct
    {
        const char* damage;
        void (*apply)(Bytes&);
    } cases[] = {
        {"one byte longer than C + 20", [](Bytes& f) { f.push_back(0); }},
        {"one byte short", [](Bytes& f) { f.pop_back(); }},
        {"header cut", [](Bytes& f) { f.resize(12); }},
        {"foreign signature", [](Bytes& f) { f[3] = 0xF1; }},
        {"compressed size 0",
         [](Bytes& f)
         {
             PutUInt32(f, 12, 0);
             f.resize(20);
         }},
        {"uncompressed size other than the texture's", [](Bytes& f) { PutUInt32(f, 16, GetUInt32(f, 16) + 4); }},
        {"description of another size", [](Bytes& f) { f[4] = 32; }},
        {"uncompressed size beyond what the block can hold",
         [](Bytes& f)
         {
             // 16384 x 16384, one level: exactly the 0x40000000 bytes the header claims.
             f[4] = 0x00, f[5] = 0x40, f[6] = 0x00, f[7] = 0x40, f[10] = 1;
             PutUInt32(f, 16, 0x40000000u);
         }},
        {"block that decodes short", PutShortBlock},
        {"block that does not decode", [](Bytes& f) { std::fill(f.begin() + 20, f.end(), 0xFF); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.damage);
        m_Material.flags = 0;
        fs::remove_all(m_Folder);
        SaveAll();
        Bytes damaged = ReadFile(CacheFile(7002));
        c.apply(damaged);
        WriteFile(CacheFile(7002), damaged);

        ProceduralUIDSet loaded;
        ProceduralCacheMaterial material = m_Material;
        material.flags = 0;
        EXPECT_FALSE(LoadOutputsFromCache(material, loaded));
        EXPECT_EQ(loaded, (ProceduralUIDSet{7001, 7003}));
        EXPECT_FALSE(fs::exists(CacheFile(7002)));
        EXPECT_EQ(m_Cache->InfoList(m_Folder), (std::vector<std::string>{"7001.cache", "7003.cache"}));
        ExpectLoadedImage(101);
        ExpectLoadedImage(103);
        EXPECT_EQ(m_System.images.count(102), 0u);

        // After generation only the missing output is written; the loaded files stay listed.
        const size_t reservations = m_Cache->reserved.size();
        const Bytes kept = ReadFile(CacheFile(7001));
        SaveOutputsToCache(material, m_Generated, loaded);
        EXPECT_EQ(m_Cache->reserved.size(), reservations + 1);
        EXPECT_EQ(ReadFile(CacheFile(7001)), kept);
        EXPECT_TRUE(fs::exists(CacheFile(7002)));
        EXPECT_EQ(m_Cache->InfoList(m_Folder), (std::vector<std::string>{"7001.cache", "7003.cache", "7002.cache"}));
        m_System.FreeAll(m_Generated);
    }
    m_System.FreeAll(m_System.images);
    EXPECT_EQ(m_System.liveBlocks, 0);
}

TEST_F(ProceduralTextureCacheTest, AFolderWhoseFilesAllFailIsDeleted)
{
    SaveAll();
    for (uint32_t uid : {7001u, 7002u, 7003u})
        WriteFile(CacheFile(uid), Bytes{1, 2, 3});
    ProceduralCacheMaterial material = m_Material;
    material.flags = 0;
    ProceduralUIDSet loaded;
    EXPECT_FALSE(LoadOutputsFromCache(material, loaded));
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(fs::exists(m_Folder));
    EXPECT_TRUE(m_Cache->touched.empty());
}

TEST_F(ProceduralTextureCacheTest, ARefusedReservationSavesNothingAndLeavesNoFolder)
{
    LogCapture log;
    m_Cache->allowReserve = false;
    Generate();
    SaveOutputsToCache(m_Material, m_Generated, {});
    EXPECT_FALSE(fs::exists(m_Folder));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ProceduralTextureCacheTest, AnExistingFileOfKind3Or4StaysAsItIs)
{
    Generate();
    fs::create_directories(m_Folder);
    const Bytes earlier{4, 3, 2, 1};
    WriteFile(CacheFile(7003), earlier);
    SaveOutputsToCache(m_Material, m_Generated, {});
    EXPECT_EQ(ReadFile(CacheFile(7003)), earlier);
    EXPECT_EQ(m_Cache->InfoList(m_Folder).size(), 3u);
    EXPECT_EQ(m_Cache->reserved.size(), 2u);
}

TEST_F(ProceduralTextureCacheTest, AnImageTooLargeForOneBlockReportsTheCompressionFailure)
{
    LogCapture log;
    Generate();
    m_System.oversized = true;
    SaveOutputsToCache(m_Material, m_Generated, {});
    EXPECT_EQ(log.Count("LZ4 compression failure during cache data compression"), 3);
    EXPECT_FALSE(fs::exists(m_Folder));
}
} // namespace proceduraltexturecachetests
