#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
enum class Source
{
    kFile,
    kMemory,
};

struct LoadCase
{
    const char* name;
    CompressionType compression;
    bool streamed;
    Source source;
};

std::string CaseName(const testing::TestParamInfo<LoadCase>& info)
{
    return info.param.name;
}

// The CRC of the archive's uncompressed data, as the loader computes it.
uint32_t ArchiveDataCRC(const std::string& path)
{
    auto* reader = new (AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0,
                                          __FILE__, __LINE__)) ArchiveStorageReader();
    EXPECT_EQ(reader->Open(path.c_str(), 0), 0);
    uint32_t crc = 0xFFFFFFFFu;
    std::vector<uint8_t> buffer(0x1000);
    for (uint64_t offset = 0; offset < reader->GetUncompressedSize();)
    {
        uint32_t read = 0;
        if (!reader->ReadAt(offset, static_cast<uint32_t>(buffer.size()), buffer.data(), read) || read == 0)
            break;
        crc = UpdateCRC32(crc, buffer.data(), read);
        offset += read;
    }
    reader->CloseArchiveFile();
    reader->DropReference(kMemFile);
    return ~crc;
}

const BundleTestMaterial* LoadMaterial(AssetBundle& bundle, const char* name)
{
    AssetBundleLoadAssetOperation* request =
        AssetBundleLoadAssetOperation::Create(bundle, name, BundleTestMaterial::GetStaticTypeRecord());
    Object* asset = request->GetAsset();
    request->Release();
    return static_cast<const BundleTestMaterial*>(asset);
}

class AssetBundleLoadTest : public AssetBundleTest
{
protected:
    AssetBundle* Load(const std::string& path, uint32_t crc = 0)
    {
        if (m_Source == Source::kMemory)
        {
            const std::string bytes = filesystemtest::ReadFileBytes(path);
            return LoadAssetBundleFromMemory(bytes.data(), bytes.size(), crc);
        }
        return LoadAssetBundleFromFile(path.c_str(), crc, 0);
    }

    // Opens and integrates an operation by hand, for the checks a feeder cannot switch.
    AssetBundleLoadFromAsyncOperation* Integrate(const std::string& path, bool checkCompatibility)
    {
        AssetBundleLoadFromAsyncOperation* operation = AssetBundleLoadFromAsyncOperation::Create(path.c_str());
        EXPECT_EQ(operation->OpenArchive(path.c_str(), 0), 0);
        if (!checkCompatibility)
            operation->DisableCompatibilityChecks();
        PreloadManagerInstance().AddToQueue(*operation);
        operation->Release();
        WaitForAssetBundle(*operation);
        return operation;
    }

    Source m_Source = Source::kFile;
};

class AssetBundleFormats : public AssetBundleLoadTest, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(AssetBundleFormats, LoadsAssetsByNameTypeAndAllAndUnloadsWithOrWithoutThem)
{
    const LoadCase& param = GetParam();
    m_Source = param.source;
    BundleRecipe recipe;
    recipe.compression = param.compression;
    recipe.streamed = param.streamed;
    const std::string path = WriteBundle("formats.bundle", recipe);
    LogCapture log;

    AssetBundle* bundle = Load(path, ArchiveDataCRC(path));
    ASSERT_NE(bundle, nullptr) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_STREQ(bundle->GetAssetBundleName(), "test");
    {
        ScopedReadLock lock(GetAssetBundleManager().GetLock());
        EXPECT_EQ(GetAssetBundleManager().FindBundleByName("test"), bundle);
    }

    // By name and type, synchronously: the material arrives with its texture.
    const BundleTestMaterial* material = LoadMaterial(*bundle, "Wall");
    ASSERT_NE(material, nullptr);
    auto* texture = static_cast<const BundleTestTexture*>(material->m_Texture.Dereference());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_Width, 64);
    EXPECT_EQ(LoadMaterial(*bundle, "Stone"), nullptr);
    EXPECT_EQ(LoadMaterial(*bundle, "Assets/Materials/Wall.mat"), material);

    // All assets of any class, through the loading queue.
    AssetBundleLoadAssetOperation* all = AssetBundleLoadAssetOperation::Create(*bundle, "", nullptr);
    PreloadManagerInstance().AddToQueue(*all);
    while (!all->IsDone())
        PreloadManagerInstance().UpdateMainThread();
    const std::vector<Object*> assets = all->GetAllAssets();
    // While the finished request lives, what it listed stays out of the unused-asset collection.
    dynamic_array<int32_t> kept(kMemTempAlloc);
    GetAssetBundleManager().CollectLoadRequestObjects(kept);
    EXPECT_NE(std::find(kept.begin(), kept.end(), material->GetInstanceID()), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), texture->GetInstanceID()), kept.end());
    all->Release();
    kept.clear();
    GetAssetBundleManager().CollectLoadRequestObjects(kept);
    EXPECT_TRUE(kept.empty());
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0], material);
    EXPECT_EQ(assets[1], texture);

    const int32_t materialID = material->GetInstanceID();
    const int32_t bundleID = bundle->GetInstanceID();
    AssetBundle::Unload(*bundle, false);
    EXPECT_FALSE(IsInMemory(bundleID));
    EXPECT_TRUE(IsInMemory(materialID));
    EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 0u);
    if (m_Source == Source::kMemory)
    {
        EXPECT_EQ(FileSystemRootInstance()->FindHandler("mem:/probe"), FileSystemRootInstance()->GetFallbackHandler());
    }

    // The objects left behind do not keep the bundle from loading again; with its objects it is gone.
    AssetBundle* again = Load(path);
    ASSERT_NE(again, nullptr);
    const BundleTestMaterial* reloaded = LoadMaterial(*again, "Wall");
    ASSERT_NE(reloaded, nullptr);
    const int32_t reloadedID = reloaded->GetInstanceID();
    AssetBundle::Unload(*again, true);
    EXPECT_FALSE(IsInMemory(reloadedID));
}

INSTANTIATE_TEST_SUITE_P(Archives, AssetBundleFormats,
                         testing::Values(LoadCase{"PlainFile", kCompressionNone, false, Source::kFile},
                                         LoadCase{"Lz4File", kCompressionLz4, false, Source::kFile},
                                         LoadCase{"LzmaFile", kCompressionLzma, false, Source::kFile},
                                         LoadCase{"StreamedLzmaFile", kCompressionLzma, true, Source::kFile},
                                         LoadCase{"StreamedPlainFile", kCompressionNone, true, Source::kFile},
                                         LoadCase{"PlainMemory", kCompressionNone, false, Source::kMemory},
                                         LoadCase{"Lz4Memory", kCompressionLz4, false, Source::kMemory},
                                         LoadCase{"StreamedLzmaMemory", kCompressionLzma, true, Source::kMemory}),
                         CaseName);

class AssetBundleLoadSources : public AssetBundleLoadTest, public testing::WithParamInterface<Source>
{
};

TEST_P(AssetBundleLoadSources, WrongCRCIsRefusedWithTheMismatchMessage)
{
    m_Source = GetParam();
    const std::string path = WriteBundle("crc.bundle", BundleRecipe{});
    const uint32_t crc = ArchiveDataCRC(path);
    LogCapture log;

    EXPECT_EQ(Load(path, crc ^ 1), nullptr);

    EXPECT_EQ(log.Count(FormatToString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle",
                                       crc ^ 1, crc)),
              1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 0u);
}

TEST_P(AssetBundleLoadSources, SameBundleTwiceIsRefusedAndTheFirstStaysLoaded)
{
    m_Source = GetParam();
    const std::string path = WriteBundle("twice.bundle", BundleRecipe{});
    AssetBundle* first = Load(path);
    ASSERT_NE(first, nullptr);
    LogCapture log;

    AssetBundleLoadFromAsyncOperation* second = LoadAssetBundleFromFileAsync(path.c_str(), 0, 0);
    EXPECT_EQ(WaitForAssetBundle(*second), nullptr);
    EXPECT_EQ(second->GetErrorCode(), kAssetBundleLoadAlreadyLoaded);
    second->Release();

    EXPECT_EQ(log.Count("can't be loaded because another AssetBundle with the same files is already loaded."), 1);
    EXPECT_NE(LoadMaterial(*first, "Wall"), nullptr);
    EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sources, AssetBundleLoadSources, testing::Values(Source::kFile, Source::kMemory));

TEST_F(AssetBundleLoadTest, BundleWithoutItsObjectIsRefusedUnlessChecksAreOff)
{
    BundleRecipe recipe;
    recipe.withBundleObject = false;
    const std::string path = WriteBundle("empty.bundle", recipe);
    {
        LogCapture log;
        AssetBundleLoadFromAsyncOperation* checked = Integrate(path, true);
        EXPECT_EQ(checked->GetErrorCode(), kAssetBundleLoadIncompatible);
        EXPECT_EQ(checked->GetAssetBundle(), nullptr);
        checked->Release();
        EXPECT_EQ(log.Count("could not be loaded because it is not compatible with this newer version of the Tessaly "
                            "runtime. Rebuild the AssetBundle to fix this error."),
                  1);
    }
    AssetBundleLoadFromAsyncOperation* unchecked = Integrate(path, false);
    EXPECT_EQ(unchecked->GetErrorCode(), kAssetBundleLoadNoError);
    AssetBundle* bundle = unchecked->GetAssetBundle();
    unchecked->Release();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 0u);
    EXPECT_TRUE(bundle->m_Container.empty());
}

TEST_F(AssetBundleLoadTest, ErrorsKeepTheFirstCodeAndMessage)
{
    AssetBundleLoadFromAsyncOperation* operation = AssetBundleLoadFromAsyncOperation::Create("first.bundle");
    EXPECT_FALSE(operation->IsDone());
    operation->SetError(kAssetBundleLoadNotValidBundle);
    operation->SetError(kAssetBundleLoadInvalidCRC, "later");
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetErrorCode(), kAssetBundleLoadNotValidBundle);
    EXPECT_EQ(operation->GetErrorMessage(), "The 'first.bundle' file is not a valid AssetBundle.");
    EXPECT_EQ(AssetBundleLoadFromAsyncOperation::GetErrorMessage(42, "x"),
              "The AssetBundle 'x' can't be loaded because of internal error.");
    operation->Release();
    operation->Release();
}

TEST_F(AssetBundleLoadTest, MissingOrForeignFilesFailWithTheirOwnCodes)
{
    const std::string text = m_Folder / "notes.txt";
    filesystemtest::WriteFileBytes(text, "just some words, no archive here");
    const std::pair<std::string, int32_t> cases[] = {{m_Folder / "missing.bundle", kAssetBundleLoadReadFailed},
                                                     {text, kAssetBundleLoadNotValidBundle}};
    for (const auto& [path, code] : cases)
    {
        LogCapture log;
        AssetBundleLoadFromAsyncOperation* operation = LoadAssetBundleFromFileAsync(path.c_str(), 0, 0);
        EXPECT_EQ(WaitForAssetBundle(*operation), nullptr) << path;
        EXPECT_EQ(operation->GetErrorCode(), code) << path;
        EXPECT_EQ(log.Count(AssetBundleLoadFromAsyncOperation::GetErrorMessage(code, path.c_str())), 1) << path;
        operation->Release();
    }
}

TEST_F(AssetBundleLoadTest, NodePathsLeavingTheArchiveFolderAreRefused)
{
    for (const char* node : {"../escape", "CAB-x/../../escape", "/absolute"})
    {
        const std::string path = m_Folder / "escape.bundle";
        const std::string bytes = "serialized";
        ArchiveStorageWriter archive;
        uint32_t checksum = 0;
        ASSERT_TRUE(archive.Open(path.c_str()) && archive.BeginBlock(false, kCompressionNone, 0, 0x400) &&
                    archive.AddData(bytes.data(), bytes.size()) &&
                    archive.AddNode(node, kNodeSerializedFile, 0, bytes.size()) && archive.Finish(checksum));
        // The archive reader refuses such a directory: a file is then no bundle, a stream no archive.
        const std::pair<Source, const char*> expected[] = {
            {Source::kFile, "file is not a valid AssetBundle."},
            {Source::kMemory, "Failed to decompress data for the AssetBundle 'memory'."}};
        for (const auto& [source, message] : expected)
        {
            m_Source = source;
            LogCapture log;
            EXPECT_EQ(Load(path), nullptr) << node;
            EXPECT_EQ(log.Count(message), 1) << node;
            EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 0u);
        }
    }
}
} // namespace
