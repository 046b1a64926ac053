#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/HandlerChain.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/Files/PlayerDataArchiveFactory.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace filesystemtest;

namespace
{
class RootTest : public FileSystemRootTest
{
protected:
    FileSystemRoot& Root() { return *FileSystemRootInstance(); }
};

std::string ReadThroughAccessor(const std::string& path)
{
    FileAccessor accessor;
    if (!accessor.Open(path.c_str(), kFileModeRead))
        return "<open failed>";
    std::string bytes(accessor.Size(), '\0');
    uint64_t bytesRead = 0;
    if (!bytes.empty() && !accessor.Read(bytes.size(), bytes.data(), bytesRead))
        return "<read failed>";
    bytes.resize(bytesRead);
    return bytes;
}

bool WriteThroughAccessor(const std::string& path, const std::string& bytes)
{
    FileAccessor accessor;
    uint64_t bytesWritten = 0;
    return accessor.Open(path.c_str(), kFileModeWrite) && accessor.Write(bytes.size(), bytes.data(), bytesWritten) &&
           bytesWritten == bytes.size() && accessor.Close();
}
} // namespace

TEST_F(RootTest, FilesOpenReadWriteListAndDeleteInTheBundleAndWritableFolders)
{
    const std::string bundleFile = m_Platform.m_Bundle + "/Data/level0";
    WriteFileBytes(bundleFile, "scene bytes");
    EXPECT_EQ(GetDataFolderPath(), (m_Platform.m_Bundle + "/Data").c_str());
    EXPECT_EQ(ReadThroughAccessor(std::string(GetDataFolderPath().c_str()) + "/level0"), "scene bytes");

    const EngineString documents = GetPersistentDataPath();
    const EngineString caches = GetTemporaryCachePath();
    ASSERT_EQ(documents, m_Platform.m_Documents.c_str());
    ASSERT_EQ(caches, m_Platform.m_Caches.c_str());
    for (const EngineString& folder : {documents, caches})
    {
        const std::string file = std::string(folder.c_str()) + "/save.dat";
        ASSERT_TRUE(WriteThroughAccessor(file, "progress"));
        EXPECT_EQ(ReadThroughAccessor(file), "progress");

        dynamic_array<FileEnumerationRecord> records;
        ASSERT_TRUE(Root().Enumerate(folder.c_str(), records, false, 0));
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].path, file.c_str());
        EXPECT_FALSE(records[0].isDirectory);
        EXPECT_TRUE(IsFileTimeKnown(records[0].modificationTime));

        EXPECT_TRUE(Root().Delete(file.c_str(), false));
        EXPECT_FALSE(PathIsThere(file));
    }
}

TEST_F(RootTest, RelativePathsResolveAgainstTheCurrentDirectory)
{
    WriteFileBytes(m_Folder / "relative.txt", "here");
    EXPECT_EQ(MakeAbsolutePath("relative.txt"), (m_Folder / "relative.txt").c_str());
    EXPECT_TRUE(FileExists("relative.txt"));
    const EngineString previous = Root().SetCurrentDirectory("/elsewhere");
    EXPECT_EQ(previous, m_Folder.Path().c_str());
    EXPECT_EQ(Root().GetCurrentDirectory(), "/elsewhere");
}

TEST_F(RootTest, MountOrderDecidesWhichHandlerOwnsAPath)
{
    FaultyLocalHandler first("x:");
    FaultyLocalHandler second("x:");
    FileSystemHandler* local = Root().GetFallbackHandler();

    EXPECT_EQ(FileEntryRecord("x:/a").handler, local);
    EXPECT_FALSE(Root().Mount(nullptr));
    ASSERT_TRUE(Root().Mount(&first));
    ASSERT_TRUE(Root().Mount(&second));
    EXPECT_FALSE(Root().Mount(&first));

    EXPECT_EQ(FileEntryRecord("x:/a").handler, &second);
    EXPECT_EQ(FileEntryRecord("/other").handler, local);

    // An entry keeps the handler it resolved to.
    FileEntryRecord bound("x:/a");
    ASSERT_TRUE(Root().Unmount(&second));
    EXPECT_EQ(bound.handler, &second);
    EXPECT_EQ(FileEntryRecord("x:/a").handler, &first);
    EXPECT_FALSE(Root().Unmount(&second));

    ASSERT_TRUE(Root().Unmount(&first));
    EXPECT_EQ(FileEntryRecord("x:/a").handler, local);
}

TEST_F(RootTest, EntriesStoreForwardSlashesAndRefuseOverlongPaths)
{
    FileEntryRecord entry("Data\\Managed\\a.dll");
    EXPECT_STREQ(entry.path, "Data/Managed/a.dll");
    EXPECT_STREQ(entry.GetFileName(), "a.dll");

    LogCapture log;
    const std::string tooLong = "/" + std::string(kMaxPathLength, 'a');
    FileEntryRecord refused(tooLong.c_str());
    EXPECT_EQ(refused.handler, nullptr);
    EXPECT_EQ(refused.error, kFileErrorFailed);
    EXPECT_STREQ(refused.path, "");
    EXPECT_EQ(log.Count("longer than 1039 characters"), 1);

    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(tooLong.c_str(), kFileModeWrite));
    EXPECT_FALSE(FileExists(tooLong.c_str()));

    const std::string longest = "/" + std::string(kMaxPathLength - 1, 'b');
    FileEntryRecord kept(longest.c_str());
    EXPECT_EQ(std::string(kept.path), longest);
    EXPECT_NE(kept.handler, nullptr);
}

TEST_F(RootTest, AccessorCloseSemantics)
{
    FileAccessor neverOpened;
    EXPECT_TRUE(neverOpened.Close());

    FaultyLocalHandler handler(m_Folder / "faulty");
    MakeFolder(m_Folder / "faulty");
    ASSERT_TRUE(Root().Mount(&handler));
    {
        FileAccessor failed;
        EXPECT_FALSE(failed.Open((m_Folder / "faulty/missing").c_str(), kFileModeRead));
        EXPECT_TRUE(failed.IsOpen());
    }
    EXPECT_EQ(handler.closeCalls, 1);

    // A close that fails in the destructor is reported and the process goes on.
    LogCapture log;
    handler.failClose = true;
    {
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open((m_Folder / "faulty/file").c_str(), kFileModeWrite));
    }
    EXPECT_EQ(log.Count("Closing file"), 1);
    Root().Unmount(&handler);
}

TEST_F(RootTest, MemoryFileSystemStaysMountedWhileItHasUsers)
{
    EXPECT_NE(FileEntryRecord("mem:/a").handler, Root().GetMemoryFileSystem());
    MemoryFileSystem* memory = Root().AcquireMemoryFileSystem();
    ASSERT_EQ(memory, Root().GetMemoryFileSystem());
    Root().AcquireMemoryFileSystem();
    EXPECT_EQ(FileEntryRecord("mem:/a").handler, memory);
    Root().ReleaseMemoryFileSystem();
    EXPECT_EQ(FileEntryRecord("mem:/a").handler, memory);
    Root().ReleaseMemoryFileSystem();
    EXPECT_NE(FileEntryRecord("mem:/a").handler, memory);
}

namespace
{
// Puts back whatever factory the archive module registered.
class ScopedArchiveFactory
{
public:
    explicit ScopedArchiveFactory(PlayerDataArchiveFactory* factory) : m_Previous(GetPlayerDataArchiveFactory())
    {
        SetPlayerDataArchiveFactory(factory);
    }
    ~ScopedArchiveFactory() { SetPlayerDataArchiveFactory(m_Previous); }
    ScopedArchiveFactory(const ScopedArchiveFactory&) = delete;
    ScopedArchiveFactory& operator=(const ScopedArchiveFactory&) = delete;

private:
    PlayerDataArchiveFactory* m_Previous;
};

// Stands for the archive module: the "archive" is a folder of loose files, read before the local
// file system.
class FolderArchiveFactory : public PlayerDataArchiveFactory
{
public:
    explicit FolderArchiveFactory(std::string contents) : m_Contents(std::move(contents)) {}

    FileSystemHandler* CreateArchiveFileSystem(const char*) override
    {
        created++;
        return new FaultyLocalHandler(m_Contents);
    }
    bool MountArchive(FileSystemHandler*, const char*) override { return mountWorks; }
    void DestroyArchiveFileSystem(FileSystemHandler* archive) override
    {
        destroyed++;
        delete archive;
    }

    bool mountWorks = true;
    int created = 0;
    int destroyed = 0;

private:
    std::string m_Contents;
};
} // namespace

TEST_F(RootTest, PlayerDataArchiveIsAskedBeforeTheLocalFileSystem)
{
    const std::string data = m_Platform.m_Bundle + "/Data";
    const std::string archivePath = data + "/data.tessaly3d";
    FolderArchiveFactory factory(data + "/packed");
    ScopedArchiveFactory registered(&factory);

    Root().MountPlayerDataArchive(data.c_str(), archivePath.c_str());
    EXPECT_EQ(factory.created, 0);
    EXPECT_EQ(Root().GetFallbackHandler(), static_cast<FileSystemHandler*>(Root().GetLocalFileSystem()));

    WriteFileBytes(archivePath, "archive");
    factory.mountWorks = false;
    Root().MountPlayerDataArchive(data.c_str(), archivePath.c_str());
    EXPECT_EQ(factory.destroyed, 1);
    EXPECT_EQ(Root().GetPlayerDataArchive(), nullptr);

    factory.mountWorks = true;
    Root().MountPlayerDataArchive(data.c_str(), archivePath.c_str());
    ASSERT_NE(Root().GetPlayerDataArchive(), nullptr);
    EXPECT_STREQ(Root().GetFallbackHandler()->Name(), "Chain");
    Root().MountPlayerDataArchive(data.c_str(), archivePath.c_str());
    EXPECT_EQ(factory.created, 2);

    MakeFolder(data + "/packed");
    WriteFileBytes(data + "/packed/inside", "packed");
    WriteFileBytes(data + "/loose", "loose");
    {
        FileEntryRecord inside((data + "/packed/inside").c_str());
        EXPECT_EQ(inside.handler, Root().GetFallbackHandler());
        EXPECT_TRUE(inside.Exists());
        EXPECT_EQ(inside.Size(), 6u);
        EXPECT_EQ(ReadThroughAccessor(data + "/packed/inside"), "packed");
        EXPECT_EQ(ReadThroughAccessor(data + "/loose"), "loose");

        FileAccessor opened;
        ASSERT_TRUE(opened.Open((data + "/packed/inside").c_str(), kFileModeRead));
        EXPECT_EQ(opened.GetEntry().handler, Root().GetPlayerDataArchive());
        opened.Close();
    }

    DestroyFileSystemRoot();
    EXPECT_EQ(factory.destroyed, 2);
    CreateFileSystemRoot();
}

TEST_F(RootTest, PlayerDataArchiveWithoutAFactoryIsNotInstalled)
{
    const std::string archivePath = m_Platform.m_Bundle + "/Data/data.tessaly3d";
    WriteFileBytes(archivePath, "archive");
    ScopedArchiveFactory none(nullptr);
    Root().MountPlayerDataArchive(m_Platform.m_Bundle.c_str(), archivePath.c_str());
    EXPECT_EQ(Root().GetPlayerDataArchive(), nullptr);
    EXPECT_STREQ(Root().GetFallbackHandler()->Name(), "Local");
}

TEST_F(RootTest, ChainAsksTheLastAddedHandlerFirst)
{
    MakeFolder(m_Folder / "a");
    MakeFolder(m_Folder / "b");
    WriteFileBytes(m_Folder / "a/one", "1");
    WriteFileBytes(m_Folder / "b/two", "22");
    FaultyLocalHandler first(m_Folder / "a");
    FaultyLocalHandler second(m_Folder / "b");
    HandlerChain chain;
    chain.AddHandler(&first);
    chain.AddHandler(&second);

    FileEntryRecord entry((m_Folder / "b/two").c_str());
    chain.AttachEntry(entry);
    EXPECT_TRUE(chain.Exists(entry));
    EXPECT_EQ(chain.Size(entry), 2u);
    ASSERT_TRUE(chain.Open(entry, kFileModeRead, 0));
    EXPECT_EQ(second.openCalls, 1);
    EXPECT_EQ(first.openCalls, 0);
    EXPECT_EQ(entry.handler, &second);
    entry.accessorHandler->Close(entry);

    FileEntryRecord missing((m_Folder / "nothing").c_str());
    chain.AttachEntry(missing);
    EXPECT_EQ(chain.Size(missing), 0u);
    EXPECT_FALSE(chain.IsDirectory(missing));
    EXPECT_FALSE(chain.Touch(entry));
    EXPECT_TRUE(chain.Close(entry));

    // Every handler lists; the answer is true when one of them could.
    dynamic_array<FileEnumerationRecord> records;
    FileEntryRecord folder((m_Folder / "a").c_str());
    chain.AttachEntry(folder);
    uint64_t cookie = 0;
    EXPECT_TRUE(chain.Enumerate(folder, records, false, &cookie, 0));
    EXPECT_EQ(records.size(), 1u);
}

TEST(MountLock, ReadersAndWritersNeverOverlap)
{
    MountLock lock;
    // Writers keep both halves equal; a reader that sees them differ overlapped a writer.
    int left = 0;
    int right = 0;
    std::atomic<int> activeReaders{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; t++)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 4000; i++)
                {
                    ScopedMountReadLock read(lock);
                    activeReaders.fetch_add(1);
                    if (left != right)
                        overlapped = true;
                    activeReaders.fetch_sub(1);
                }
            });
    }
    for (int t = 0; t < 3; t++)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 2000; i++)
                {
                    ScopedMountWriteLock write(lock);
                    if (activeReaders.load() != 0)
                        overlapped = true;
                    left++;
                    std::this_thread::yield();
                    right++;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(left, 6000);
    EXPECT_EQ(right, 6000);
}

TEST_F(RootTest, PathsResolveWhileHandlersMountAndUnmount)
{
    FaultyLocalHandler handlers[3] = {FaultyLocalHandler("x:"), FaultyLocalHandler("x:"), FaultyLocalHandler("x:")};
    FileSystemHandler* local = Root().GetFallbackHandler();
    std::atomic<bool> stop{false};
    std::atomic<bool> strayHandler{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; t++)
    {
        readers.emplace_back(
            [&]
            {
                while (!stop)
                {
                    FileSystemHandler* found = Root().FindHandler("x:/file");
                    if (found != local && found != &handlers[0] && found != &handlers[1] && found != &handlers[2])
                        strayHandler = true;
                    if (Root().FindHandler("/plain") != local)
                        strayHandler = true;
                }
            });
    }
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; t++)
    {
        writers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 500; i++)
                {
                    EXPECT_TRUE(Root().Mount(&handlers[t]));
                    EXPECT_TRUE(Root().Unmount(&handlers[t]));
                }
            });
    }
    for (std::thread& writer : writers)
        writer.join();
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_FALSE(strayHandler);
    EXPECT_EQ(Root().FindHandler("x:/file"), local);
}
