#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Archive/AssetBundleRegistryService.h"
#include "Runtime/Archive/BundleArchiveUnload.h"
#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr const char* kSerializedPath = "archive:/CAB-unload/CAB-unload";
constexpr const char* kAlreadyUnloaded = "Resource file has already been unloaded.";

class FakeBundleRegistry : public AssetBundleRegistryService
{
public:
    void Unregister(Object* bundle) override
    {
        unregistered.push_back(bundle != nullptr ? bundle->GetInstanceID() : 0);
    }
    std::vector<int32_t> unregistered;
};

class FakeCache : public AssetCacheService
{
public:
    EngineString GetFolderPath(const char*, bool) override { return EngineString(); }
    bool ReadFolderInfo(const char*, time_t*, ProceduralCacheFileList*) override { return false; }
    bool WriteFolderInfo(const char*, const ProceduralCacheFileList&, const time_t*) override { return false; }
    bool ReserveSpace(uint64_t) override { return false; }
    void TouchFolder(const char*, time_t) override {}
    void AddUsedBytes(const char*, uint64_t) override {}
    void ReleasePath(const char* path) override { released.push_back(path); }
    std::vector<std::string> released;
};

bool InMemory(int32_t instanceID)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    return map != nullptr && map->Find(instanceID) != nullptr;
}

bool MemoryFileSystemMounted()
{
    FileSystemRoot* root = FileSystemRootInstance();
    return root->FindHandler("mem:/probe") == root->GetMemoryFileSystem();
}

// A bundle archive of one serialized file (the bundle object at path id 1, an asset referring to a
// texture) and a resource node, published under "archive:/" as the bundle loader leaves it.
class BundleArchiveUnloadTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        SetAssetBundleRegistryService(&m_Registry);
        m_ArchivePath = PathFor("unload.tessaly3d");
        WriteArchive();
    }

    void TearDown() override
    {
        if (m_Bundle.reader != nullptr)
        {
            GetAssetBundleFileSystem()->RemoveArchive(m_Bundle.reader);
            m_Bundle.reader->DropReference(kMemFile);
        }
        SetAssetBundleRegistryService(nullptr);
        SetAssetCacheService(nullptr);
        PersistentManagerTest::TearDown();
    }

    void WriteArchive()
    {
        std::vector<Object*> made;
        auto produce = [&made](const ClassTypeRecord* type)
        {
            made.push_back(Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault));
            return made.back();
        };
        auto* bundle = static_cast<SerializeTestAsset*>(produce(SerializeTestAsset::GetStaticTypeRecord()));
        bundle->m_Name = "bundle";
        auto* asset = static_cast<SerializeTestAsset*>(produce(SerializeTestAsset::GetStaticTypeRecord()));
        asset->m_Number = 42;
        auto* texture = static_cast<SerializeTestTexture2D*>(produce(SerializeTestTexture2D::GetStaticTypeRecord()));
        texture->m_Width = 64;
        asset->m_Other.m_InstanceID = texture->GetInstanceID();
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        writer.AddObject(1, *bundle);
        writer.AddObject(2, *asset);
        writer.AddObject(3, *texture);
        const dynamic_array<uint8_t> file = writer.Write();
        for (Object* object : made)
            Object::DestroyAndFree(object);
        ASSERT_FALSE(file.empty());

        const std::string resource = "resource bytes";
        ArchiveStorageWriter archive;
        uint32_t checksum = 0;
        ASSERT_TRUE(archive.Open(m_ArchivePath.c_str()));
        ASSERT_TRUE(archive.BeginBlock(false, kCompressionLz4, 5, 0x20000));
        ASSERT_TRUE(archive.AddData(file.data(), file.size()));
        ASSERT_TRUE(archive.AddData(resource.data(), resource.size()));
        ASSERT_TRUE(archive.AddNode("CAB-unload", kNodeSerializedFile, 0, file.size()));
        ASSERT_TRUE(archive.AddNode("CAB-unload.stream", 0, file.size(), resource.size()));
        ASSERT_TRUE(archive.Finish(checksum));
    }

    // Opens and publishes the archive and loads the file's objects, as loading a bundle does.
    void LoadBundle(const char* filePath, bool fileInCache)
    {
        void* memory = AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0,
                                         __FILE__, __LINE__);
        auto* reader = new (memory) ArchiveStorageReader();
        ASSERT_EQ(reader->Open(m_ArchivePath.c_str(), 0), 0);
        reader->CloseArchiveFile();
        reader->SetPrefix(EngineString("CAB-unload/"));
        ASSERT_TRUE(GetAssetBundleFileSystem()->AddArchive(reader));
        FileSystemRootInstance()->AcquireMemoryFileSystem();
        m_Bundle.reader = reader;
        m_Bundle.filePath = filePath;
        m_Bundle.fileInCache = fileInCache;

        m_Bundle.instanceID = Manager().GetInstanceIDFromPathAndFileID(kSerializedPath, 1);
        m_AssetID = Manager().GetInstanceIDFromPathAndFileID(kSerializedPath, 2);
        m_TextureID = Manager().GetInstanceIDFromPathAndFileID(kSerializedPath, 3);
        auto* asset = static_cast<SerializeTestAsset*>(DereferencePPtr(m_AssetID));
        ASSERT_NE(asset, nullptr);
        ASSERT_EQ(asset->m_Number, 42);
        ASSERT_NE(DereferencePPtr(m_Bundle.instanceID), nullptr);
        ASSERT_NE(DereferencePPtr(m_TextureID), nullptr);
    }

    FakeBundleRegistry m_Registry;
    BundleArchiveRecord m_Bundle;
    std::string m_ArchivePath;
    int32_t m_AssetID = 0;
    int32_t m_TextureID = 0;
};

class BundleArchiveUnloadModes : public BundleArchiveUnloadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(BundleArchiveUnloadModes, UnloadsFilesWithdrawsTheArchiveAndDeletesItsFile)
{
    const bool unloadAllObjects = GetParam();
    LoadBundle(m_ArchivePath.c_str(), false);
    ASSERT_TRUE(FileExists(kSerializedPath));
    ASSERT_TRUE(MemoryFileSystemMounted());
    LogCapture log;

    UnloadBundleArchive(m_Bundle, unloadAllObjects);

    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
    EXPECT_EQ(m_Registry.unregistered, std::vector<int32_t>{m_Bundle.instanceID});
    EXPECT_FALSE(InMemory(m_Bundle.instanceID));
    EXPECT_EQ(InMemory(m_AssetID), !unloadAllObjects);
    EXPECT_EQ(InMemory(m_TextureID), !unloadAllObjects);
    if (!unloadAllObjects)
    {
        EXPECT_EQ(static_cast<SerializeTestAsset*>(DereferencePPtr(m_AssetID))->m_Number, 42);
    }
    EXPECT_FALSE(Manager().IsStreamLoaded(kSerializedPath));
    SerializedObjectIdentifier identifier;
    EXPECT_FALSE(Manager().InstanceIDToSerializedObjectIdentifier(m_AssetID, identifier));
    EXPECT_EQ(m_Bundle.reader, nullptr);
    EXPECT_FALSE(GetAssetBundleFileSystem()->IsMounted());
    EXPECT_FALSE(FileExists(kSerializedPath));
    EXPECT_FALSE(FileExists(m_ArchivePath.c_str()));
    EXPECT_FALSE(MemoryFileSystemMounted());
}

INSTANTIATE_TEST_SUITE_P(UnloadAllObjects, BundleArchiveUnloadModes, testing::Bool());

TEST_F(BundleArchiveUnloadTest, CacheFileIsReleasedToTheCacheNotDeleted)
{
    FakeCache cache;
    SetAssetCacheService(&cache);
    LoadBundle(m_ArchivePath.c_str(), true);

    UnloadBundleArchive(m_Bundle, true);

    EXPECT_EQ(cache.released, std::vector<std::string>{m_ArchivePath});
    EXPECT_TRUE(FileExists(m_ArchivePath.c_str()));
    EXPECT_TRUE(MemoryFileSystemMounted());
    FileSystemRootInstance()->ReleaseMemoryFileSystem();
}

// Without a file of its own the bundle leaves the archive file and the memory file system alone.
TEST_F(BundleArchiveUnloadTest, BundleWithoutItsOwnFileKeepsTheArchiveFile)
{
    LoadBundle("", false);
    UnloadBundleArchive(m_Bundle, false);
    EXPECT_TRUE(FileExists(m_ArchivePath.c_str()));
    EXPECT_TRUE(MemoryFileSystemMounted());
    FileSystemRootInstance()->ReleaseMemoryFileSystem();
}

// Loading the bundle again after it was unloaded gives every object back, even one destroyed while
// the first load was alive, as new objects beside the kept ones.
TEST_F(BundleArchiveUnloadTest, ReloadAfterUnloadLoadsEveryObjectAfresh)
{
    LoadBundle("", false);
    const int32_t keptAssetID = m_AssetID;
    Object::DestroyAndFree(DereferencePPtr(m_TextureID));
    UnloadBundleArchive(m_Bundle, false);
    FileSystemRootInstance()->ReleaseMemoryFileSystem();

    LoadBundle("", false);
    EXPECT_NE(m_AssetID, keptAssetID);
    EXPECT_TRUE(InMemory(keptAssetID));
    auto* reloaded = static_cast<SerializeTestAsset*>(DereferencePPtr(m_AssetID));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->m_Other.m_InstanceID, m_TextureID);
    UnloadBundleArchive(m_Bundle, true);
    FileSystemRootInstance()->ReleaseMemoryFileSystem();
}

TEST_F(BundleArchiveUnloadTest, WithoutAReaderReportsAndStops)
{
    LoadBundle(m_ArchivePath.c_str(), false);
    UnloadBundleArchive(m_Bundle, false);
    const int32_t bundleID = m_Bundle.instanceID;

    LogCapture log;
    UnloadBundleArchive(m_Bundle, true);
    EXPECT_EQ(log.Count(kAlreadyUnloaded), 1);
    EXPECT_EQ(m_Registry.unregistered.size(), 2u);

    // A record that never had a reader changes nothing but the registry.
    BundleArchiveRecord never;
    never.instanceID = bundleID;
    never.filePath = m_ArchivePath.c_str();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    UnloadBundleArchive(never, true);
    EXPECT_EQ(log.Count(kAlreadyUnloaded), 2);
    EXPECT_TRUE(MemoryFileSystemMounted());
    FileSystemRootInstance()->ReleaseMemoryFileSystem();
}
} // namespace
