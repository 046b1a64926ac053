#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Platform/Substance/SubstanceKitLog.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralTextureCache.h"
#include "Runtime/Graphics/Procedural/tests/SubstanceFixture.h"

using namespace substancefixture;
using substance::Operation;
namespace fs = std::filesystem;

namespace
{
// The asset cache as folders below a temporary root, each listing its files in "__info".
class FolderAssetCache : public AssetCacheService
{
public:
    explicit FolderAssetCache(fs::path root) : m_Root(std::move(root)) {}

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
    bool WriteFolderInfo(const char* folder, const ProceduralCacheFileList& files, const time_t*) override
    {
        std::ofstream out(fs::path(folder) / "__info", std::ios::trunc);
        for (const EngineString& name : files)
            out << name.c_str() << "\n";
        return true;
    }
    bool ReserveSpace(uint64_t) override { return true; }
    void TouchFolder(const char*, time_t) override {}
    void AddUsedBytes(const char*, uint64_t) override {}

private:
    fs::path m_Root;
};

class SubstanceComputationTest : public SubstanceFixture
{
protected:
    void SetUp() override
    {
        m_Root = fs::temp_directory_path() / ("tessaly-substance-" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        SetAssetCacheService(&m_Cache);
        SubstanceFixture::SetUp();
        RunUntilIdle();
        substance::ResetKitLog();
    }
    void TearDown() override
    {
        SubstanceFixture::TearDown();
        SetAssetCacheService(nullptr);
        substance::ResetKitLog();
        fs::remove_all(m_Root);
    }
    static int Calls(const std::vector<Operation>& log, Operation operation)
    {
        return static_cast<int>(std::count(log.begin(), log.end(), operation));
    }
    ProceduralMaterial& Cached(ProceduralTexture& texture, int32_t loading = 4)
    {
        return Material(&Package(), {&texture}, PackageInputs(), loading, 0x1000, 42);
    }
    fs::path CacheFile(uint32_t uid) const
    {
        uint8_t hash[16] = {42};
        return m_Root / ProceduralCacheFolderName(hash).c_str() / (std::to_string(uid) + ".cache");
    }

    fs::path m_Root;
    FolderAssetCache m_Cache{fs::path()};
};

TEST_F(SubstanceComputationTest, AFullCacheHitAnswersWithoutTheKit)
{
    m_Cache = FolderAssetCache(m_Root);
    ProceduralTexture& first = Output(10);
    ProceduralMaterial& writer = Cached(first);
    RunUntilIdle();
    ASSERT_TRUE(fs::exists(CacheFile(10)));
    EXPECT_TRUE(writer.GetData().HasFlag(kSubstanceFlagOutputsSavedToCache));

    // A second material of the same hash, linked already: its computation reads the file.
    ProceduralTexture& second = Output(10);
    ProceduralMaterial& reader = Cached(second);
    RunUntilIdle();
    substance::TakeCallLog();
    reader.GetData().flags &= ~uint32_t(kSubstanceFlagOutputsSavedToCache);
    second.SetBakedData({}, TextureParameters());
    reader.RequestRebuild();
    RunUntilIdle();
    const std::vector<Operation> calls = substance::TakeCallLog();
    EXPECT_EQ(Calls(calls, substance::kOpCompute), 0);
    EXPECT_EQ(Calls(calls, substance::kOpSetMemoryBudget), 0);
    EXPECT_EQ(Calls(calls, substance::kOpQueueOutputs), 0);
    EXPECT_EQ(FirstPixel(second), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(SubstanceComputationTest, AnInvalidCacheFileIsDeletedAndItsOutputComputed)
{
    m_Cache = FolderAssetCache(m_Root);
    ProceduralTexture& texture = Output(10);
    ProceduralMaterial& material = Cached(texture);
    RunUntilIdle();
    ASSERT_TRUE(fs::exists(CacheFile(10)));
    {
        std::ofstream grow(CacheFile(10), std::ios::app | std::ios::binary);
        grow.put('\0');
    }
    const uintmax_t grown = fs::file_size(CacheFile(10));
    material.GetData().flags &= ~uint32_t(kSubstanceFlagOutputsSavedToCache);
    material.GetData().flags |= kSubstanceFlagRegenerateAll;
    substance::TakeCallLog();
    material.RequestRebuild();
    RunUntilIdle();
    EXPECT_GT(Calls(substance::TakeCallLog(), substance::kOpCompute), 0);
    // Recomputed and saved again at its right length.
    ASSERT_TRUE(fs::exists(CacheFile(10)));
    EXPECT_EQ(fs::file_size(CacheFile(10)), grown - 1);
    EXPECT_EQ(FirstPixel(texture), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(SubstanceComputationTest, LoadingBehaviourOneLeavesTheCacheAlone)
{
    m_Cache = FolderAssetCache(m_Root);
    ProceduralTexture& texture = Output(10);
    Cached(texture, 1);
    RunUntilIdle();
    EXPECT_TRUE(texture.HasContent());
    EXPECT_TRUE(fs::is_empty(m_Root));
}

TEST_F(SubstanceComputationTest, IntegerInputsArePushedTruncatedTowardZero)
{
    ProceduralTexture& texture = Output(10);
    std::vector<SubstanceInput> inputs = PackageInputs();
    // "$outputsize" 1.9, 2.5: 2 × 4 pixels, not 4 × 8.
    inputs[0].value.scalar[0] = 1.9f;
    inputs[0].value.scalar[1] = 2.5f;
    Material(&Package(), {&texture}, inputs);
    RunUntilIdle();
    EXPECT_EQ(texture.GetWidth(), 2);
    EXPECT_EQ(texture.GetHeight(), 4);
}
} // namespace
