#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Files/EngineFile.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace filesystemtest;

namespace
{
class ScopedHome
{
public:
    explicit ScopedHome(const std::string& home)
    {
        const char* old = getenv("HOME");
        m_Had = old != nullptr;
        if (m_Had)
            m_Old = old;
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome()
    {
        if (m_Had)
            setenv("HOME", m_Old.c_str(), 1);
        else
            unsetenv("HOME");
    }

private:
    bool m_Had;
    std::string m_Old;
};

class LocalTest : public FileSystemRootTest
{
protected:
    LocalFileSystemiPhone& Local() { return *FileSystemRootInstance()->GetLocalFileSystem(); }

    std::vector<std::string> List(const std::string& folder, bool recursive, uint32_t filter, bool* ok = nullptr)
    {
        dynamic_array<FileEnumerationRecord> records;
        const bool listed = FileSystemRootInstance()->Enumerate(folder.c_str(), records, recursive, filter);
        if (ok != nullptr)
            *ok = listed;
        std::vector<std::string> names;
        for (const FileEnumerationRecord& record : records)
            names.push_back(std::string(record.path).substr(folder.size() + 1));
        std::sort(names.begin(), names.end());
        return names;
    }
};
} // namespace

TEST_F(LocalTest, OpenModes)
{
    const std::string path = m_Folder / "file";
    FileEntryRecord entry(path.c_str());

    EXPECT_FALSE(Local().Open(entry, kFileModeRead, 0));
    EXPECT_EQ(entry.error, kFileErrorNotFound);
    EXPECT_EQ(entry.file, nullptr);

    // Read-write creates a missing file.
    ASSERT_TRUE(Local().Open(entry, kFileModeReadWrite, 0));
    uint64_t count = 0;
    ASSERT_TRUE(Local().Write(entry, 5, "hello", count));
    ASSERT_TRUE(Local().Close(entry));
    EXPECT_TRUE(Local().Close(entry));

    ASSERT_TRUE(Local().Open(entry, kFileModeAppend, 0));
    ASSERT_TRUE(Local().Write(entry, 6, " world", count));
    ASSERT_TRUE(Local().Close(entry));
    EXPECT_EQ(ReadFileBytes(path), "hello world");

    ASSERT_TRUE(Local().Open(entry, kFileModeRead, 0));
    char buffer[16] = {};
    ASSERT_TRUE(Local().ReadAt(entry, 6, 5, buffer, count));
    EXPECT_EQ(std::string(buffer, count), "world");
    // At the end a read answers false without an error; reading at an offset past it is fine.
    EXPECT_FALSE(Local().Read(entry, 4, buffer, count));
    EXPECT_EQ(entry.error, kFileErrorNone);
    EXPECT_TRUE(Local().ReadAt(entry, 100, 4, buffer, count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(Local().Seek(entry, -5, kFileSeekEnd));
    EXPECT_EQ(Local().Position(entry), 6u);
    ASSERT_TRUE(Local().Close(entry));

    ASSERT_TRUE(Local().Open(entry, kFileModeWrite, 0));
    EXPECT_EQ(Local().Size(entry), 0u);
    Local().Close(entry);
    EXPECT_TRUE(Local().SetLength(entry, 300));
    EXPECT_EQ(Local().Size(entry), 300u);
}

TEST_F(LocalTest, ReadAtSeesPendingWritesAndMovesThePosition)
{
    const std::string path = m_Folder / "mixed";
    FileEntryRecord entry(path.c_str());
    ASSERT_TRUE(Local().Open(entry, kFileModeReadWrite, 0));
    uint64_t count = 0;
    ASSERT_TRUE(Local().Write(entry, 10, "0123456789", count));
    char buffer[16] = {};
    ASSERT_TRUE(Local().ReadAt(entry, 2, 5, buffer, count)) << "the written bytes are still in the stream's buffer";
    EXPECT_EQ(std::string(buffer, count), "23456");
    EXPECT_EQ(Local().Position(entry), 7u);
    ASSERT_TRUE(Local().Read(entry, 2, buffer, count));
    EXPECT_EQ(std::string(buffer, count), "78") << "a sequential read goes on after the range";
    ASSERT_TRUE(Local().ReadAt(entry, 8, 10, buffer, count));
    EXPECT_EQ(std::string(buffer, count), "89") << "short at the end, without an error";
    ASSERT_TRUE(Local().Write(entry, 1, "!", count));
    ASSERT_TRUE(Local().Close(entry));
    EXPECT_EQ(ReadFileBytes(path), "0123456789!") << "a write goes on after the range too";

    ASSERT_TRUE(Local().Open(entry, kFileModeWrite, 0));
    EXPECT_FALSE(Local().ReadAt(entry, 0, 4, buffer, count)) << "a write-only file cannot be read";
    Local().Close(entry);
}

TEST_F(LocalTest, AnOpenFileKeepsItsOwnSizeWhenItsNameIsTaken)
{
    const std::string path = m_Folder / "data";
    const std::string replacement = m_Folder / "replacement";
    WriteFileBytes(path, "four");
    WriteFileBytes(replacement, "a longer file");
    FileEntryRecord entry(path.c_str());
    ASSERT_TRUE(Local().Open(entry, kFileModeRead, 0));
    ASSERT_EQ(rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(Local().Size(entry), 4u) << "the size of the file being read";
    char buffer[16] = {};
    uint64_t count = 0;
    ASSERT_TRUE(Local().ReadAt(entry, 0, sizeof(buffer), buffer, count));
    EXPECT_EQ(std::string(buffer, count), "four");
    ASSERT_TRUE(Local().Close(entry));
    EXPECT_EQ(Local().Size(entry), 13u) << "closed, the name is asked";
}

TEST_F(LocalTest, PathTexts)
{
    struct Case
    {
        const char* path;
        bool hasParent;
        const char* parent;
        const char* fileName;
    };
    const Case cases[] = {
        {"a/b/c.txt", true, "a/b", "c.txt"}, {"a/b/", true, "a", ""},   {"a\\b\\c", true, "a/b", "c"},
        {"name", false, "", "name"},         {"/top", true, "", "top"},
    };
    for (const Case& c : cases)
    {
        EngineString parent("unchanged");
        EXPECT_EQ(Local().Parent(c.path, parent), c.hasParent) << c.path;
        EXPECT_EQ(parent, c.hasParent ? c.parent : "unchanged") << c.path;
        EXPECT_STREQ(Local().FileName(c.path), c.fileName) << c.path;
    }

    ScopedHome home("/games/sample/player");
    LocalFileSystemiPhone fresh;
    EXPECT_EQ(fresh.ToAbsolute("~/saves"), "/games/sample/player/saves");
    EXPECT_EQ(fresh.ToAbsolute("/abs"), "/abs");
    EXPECT_EQ(fresh.ToAbsolute("rel"), (m_Folder / "rel").c_str());
}

TEST_F(LocalTest, EnumerationFilters)
{
    MakeFolder(m_Folder / "list/.hiddenDir");
    MakeFolder(m_Folder / "list/Dir");
    MakeFolder(m_Folder / "list/CVS");
    for (const char* name : {".hidden", "plain", "backup~", "scratch.TMP"})
        WriteFileBytes(m_Folder / "list/" + name, "x");
    const std::vector<std::string> all = {".hidden", ".hiddenDir", "CVS", "Dir", "backup~", "plain", "scratch.TMP"};

    struct Case
    {
        uint32_t filter;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {0, all},
        {1 | 128, all},
        {kEnumerationSkipHiddenFiles, {".hiddenDir", "CVS", "Dir", "backup~", "plain", "scratch.TMP"}},
        {kEnumerationSkipHiddenDirectories, {".hidden", "CVS", "Dir", "backup~", "plain", "scratch.TMP"}},
        {kEnumerationSkipVisibleFiles, {".hidden", ".hiddenDir", "CVS", "Dir"}},
        {kEnumerationSkipVisibleDirectories, {".hidden", ".hiddenDir", "backup~", "plain", "scratch.TMP"}},
        {kEnumerationSkipSpecialNames, {"Dir", "plain", "scratch.TMP"}},
        {kEnumerationSkipTemporaryFiles, {".hidden", ".hiddenDir", "CVS", "Dir", "backup~", "plain"}},
        {kEnumerationSkipSpecialNames | kEnumerationSkipVisibleDirectories, {"plain", "scratch.TMP"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(List(m_Folder / "list", false, c.filter), c.kept) << "filter " << c.filter;
}

TEST_F(LocalTest, RecursiveListingSkipsFilteredFoldersAndEndsAtLinkLoops)
{
    MakeFolder(m_Folder / "tree/sub/.git");
    WriteFileBytes(m_Folder / "tree/sub/.git/object", "x");
    WriteFileBytes(m_Folder / "tree/sub/leaf", "x");
    ASSERT_EQ(symlink((m_Folder / "tree").c_str(), (m_Folder / "tree/sub/up").c_str()), 0);
    ASSERT_EQ(symlink((m_Folder / "nowhere").c_str(), (m_Folder / "tree/dangling").c_str()), 0);

    bool ok = false;
    EXPECT_EQ(List(m_Folder / "tree", true, kEnumerationSkipSpecialNames, &ok),
              (std::vector<std::string>{"dangling", "sub", "sub/leaf", "sub/up"}));
    EXPECT_TRUE(ok);
}

TEST_F(LocalTest, ListingFailuresAreReported)
{
    bool ok = true;
    EXPECT_TRUE(List(m_Folder / "missing", false, 0, &ok).empty());
    EXPECT_FALSE(ok);
    FileEntryRecord missing((m_Folder / "missing").c_str());
    dynamic_array<FileEnumerationRecord> records;
    uint64_t cookie = 0;
    EXPECT_FALSE(Local().Enumerate(missing, records, false, &cookie, 0));
    EXPECT_EQ(missing.error, kFileErrorNotFound);

    // A folder so deep that an item's path would not fit is not listed with cut names.
    std::string deep = m_Folder.Path();
    while (deep.size() <= kMaxPathLength)
        deep += "/" + std::string(200, 'd');
    MakeFolder(deep);
    LogCapture log;
    const std::vector<std::string> partial = List(m_Folder.Path(), true, 0, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.Count("longer than 1039 characters"), 1);
    for (const std::string& name : partial)
        EXPECT_LE(m_Folder.Path().size() + 1 + name.size(), kMaxPathLength);

    WriteFileBytes(m_Folder / "file", "x");
    FileEntryRecord notAFolder((m_Folder / "file").c_str());
    EXPECT_FALSE(Local().Enumerate(notAFolder, records, false, &cookie, 0));
    EXPECT_EQ(notAFolder.error, kFileErrorFailed);
}

TEST_F(LocalTest, DeletingALinkToAFolderKeepsTheFolder)
{
    MakeFolder(m_Folder / "real");
    WriteFileBytes(m_Folder / "real/kept", "x");
    ASSERT_EQ(symlink((m_Folder / "real").c_str(), (m_Folder / "link").c_str()), 0);
    FileEntryRecord link((m_Folder / "link").c_str());
    EXPECT_TRUE(link.Delete(true));
    EXPECT_FALSE(PathIsThere(m_Folder / "link"));
    EXPECT_TRUE(PathIsThere(m_Folder / "real/kept"));

    MakeFolder(m_Folder / "full/inner");
    WriteFileBytes(m_Folder / "full/inner/f", "x");
    FileEntryRecord full((m_Folder / "full").c_str());
    EXPECT_FALSE(full.Delete(false));
    EXPECT_TRUE(full.Delete(true));
    EXPECT_FALSE(PathIsThere(m_Folder / "full"));
}

TEST_F(LocalTest, CopyAndRenameInPlace)
{
    WriteFileBytes(m_Folder / "empty", "");
    FileEntryRecord empty((m_Folder / "empty").c_str());
    FileEntryRecord emptyCopy((m_Folder / "emptyCopy").c_str());
    EXPECT_TRUE(Local().Copy(empty, emptyCopy));
    EXPECT_TRUE(PathIsThere(m_Folder / "emptyCopy"));

    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<char>(i * 7);
    WriteFileBytes(m_Folder / "big", big);
    FileEntryRecord source((m_Folder / "big").c_str());
    FileEntryRecord copy((m_Folder / "bigCopy").c_str());
    ASSERT_TRUE(Local().Copy(source, copy));
    EXPECT_EQ(ReadFileBytes(m_Folder / "bigCopy"), big);

    FileEntryRecord moved((m_Folder / "moved").c_str());
    ASSERT_TRUE(Local().Move(copy, moved));
    EXPECT_FALSE(PathIsThere(m_Folder / "bigCopy"));
    EXPECT_EQ(ReadFileBytes(m_Folder / "moved"), big);
    EXPECT_FALSE(Local().Move(copy, moved));
    EXPECT_EQ(copy.error, kFileErrorNotFound);
}

TEST_F(LocalTest, LocksAreSeenByOtherHolders)
{
    const std::string path = m_Folder / "locked";
    EngineFile holder;
    ASSERT_TRUE(holder.Open(path.c_str(), kFileModeWrite));
    EXPECT_FALSE(IsFileLocked(path.c_str()));
    ASSERT_TRUE(holder.Lock(kFileLockExclusive));
    EXPECT_TRUE(IsFileLocked(path.c_str()));
    EXPECT_TRUE(IsFileLocked(m_Folder.Path().c_str()));
    // A link back up the tree does not send the search round for ever.
    MakeFolder(m_Folder / "loop");
    ASSERT_EQ(symlink(m_Folder.Path().c_str(), (m_Folder / "loop/up").c_str()), 0);
    EXPECT_FALSE(IsFileLocked((m_Folder / "loop").c_str()));

    FileEntryRecord other(path.c_str());
    EXPECT_FALSE(LockEntry(other, kFileLockShared, nullptr));
    EXPECT_EQ(other.file, nullptr);

    ASSERT_TRUE(holder.Lock(kFileLockRelease));
    EXPECT_FALSE(IsFileLocked(path.c_str()));
    FileAccessor accessor;
    ASSERT_TRUE(LockEntry(other, kFileLockShared, &accessor));
    EXPECT_NE(accessor.GetEntry().file, nullptr);
    EXPECT_EQ(other.file, nullptr);
    EXPECT_TRUE(accessor.Close());
}

TEST_F(LocalTest, BackupExclusionFlags)
{
    struct Case
    {
        uint32_t mask;
        uint32_t value;
        bool asks;
        bool exclude;
    };
    const Case cases[] = {
        {1, 0, false, false}, {3, 3, true, true},  {10, 10, true, true},
        {11, 3, true, true},  {8, 0, true, false}, {2, 2, false, false},
    };
    for (const Case& c : cases)
    {
        m_Platform.backupCalls.clear();
        EXPECT_TRUE(ApplyFileAttributes("file", c.mask, c.value));
        ASSERT_EQ(m_Platform.backupCalls.size(), c.asks ? 1u : 0u) << c.mask << "," << c.value;
        if (c.asks)
        {
            EXPECT_EQ(m_Platform.backupCalls[0].path, m_Folder / "file");
            EXPECT_EQ(m_Platform.backupCalls[0].exclude, c.exclude);
        }
    }
}

TEST_F(LocalTest, ApplicationAndUserFolders)
{
    EXPECT_EQ(Local().ApplicationContentsPath(), m_Platform.m_Bundle.c_str());
    EXPECT_EQ(Local().ApplicationFolderPath(), m_Platform.m_Bundle.c_str());
    EXPECT_EQ(Local().DataFolderPath(), (m_Platform.m_Bundle + "/Data").c_str());
    EXPECT_EQ(Local().ManagedFolderPath(), (m_Platform.m_Bundle + "/Data/Managed").c_str());
    EXPECT_EQ(Local().CachesFolderPath(), m_Platform.m_Caches.c_str());
    EXPECT_EQ(Local().UserDataFolderPath(), m_Platform.m_Library.c_str());
    EXPECT_EQ(GetApplicationPath(), m_Platform.m_Bundle.c_str());

    ScopedHome home(m_Folder.Path());
    MakeFolder(m_Folder / ".config");
    LocalFileSystemPosix posix;
    EXPECT_EQ(posix.UserDataFolderPath(), (m_Folder / ".config/tessaly3d").c_str());
    EXPECT_EQ(posix.CachesFolderPath(), (m_Folder / ".config/tessaly3d/Caches").c_str());
    EXPECT_TRUE(DirectoryExists((m_Folder / ".config/tessaly3d/Caches").c_str()));
    EXPECT_EQ(posix.ApplicationContentsPath(), "");

    uint64_t bytes = 0;
    EXPECT_TRUE(FileSystemRootInstance()->GetFreeSpace(m_Folder.Path().c_str(), bytes));
    EXPECT_GT(bytes, 0u);
    EXPECT_FALSE(FileSystemRootInstance()->GetFreeSpace((m_Folder / "missing").c_str(), bytes));
}
