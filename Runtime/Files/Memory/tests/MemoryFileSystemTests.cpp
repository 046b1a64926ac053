#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Files/Memory/tests/MemoryFileSystemFixture.h"

namespace
{
std::vector<std::string> List(const char* path, bool recursive, uint32_t filter = 0)
{
    dynamic_array<FileEnumerationRecord> records;
    EXPECT_TRUE(FileSystemRootInstance()->Enumerate(path, records, recursive, filter));
    std::vector<std::string> paths;
    for (const FileEnumerationRecord& record : records)
        paths.push_back(std::string(record.path) + (record.isDirectory ? "/" : ""));
    std::sort(paths.begin(), paths.end());
    return paths;
}
} // namespace

TEST_F(MemoryFileSystemTest, FilesAreWrittenReadAndSeekedThroughTheRoot)
{
    FileEntryRecord entry("mem:/level.bin");
    EXPECT_EQ(entry.handler, &m_FileSystem);
    EXPECT_FALSE(entry.Exists());

    const std::string text(100, 'x');
    ASSERT_TRUE(WriteFile("mem:/level.bin", text));
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Size(), 100u);

    FileAccessor file;
    ASSERT_TRUE(file.Open("mem:/level.bin", kFileModeRead));
    EXPECT_TRUE(file.Seek(10, kFileSeekEnd));
    EXPECT_EQ(file.Position(), 90u);
    EXPECT_TRUE(file.Seek(0, kFileSeekEnd));
    EXPECT_EQ(file.Position(), 100u);
    char buffer[8];
    uint64_t read = 99;
    EXPECT_TRUE(file.Read(sizeof(buffer), buffer, read));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(file.Seek(-5, kFileSeekCurrent));
    EXPECT_TRUE(file.Read(sizeof(buffer), buffer, read));
    EXPECT_EQ(read, 5u);
    EXPECT_FALSE(file.Seek(101, kFileSeekBegin));
    EXPECT_FALSE(file.Seek(-1, kFileSeekBegin));
    EXPECT_FALSE(file.Seek(101, kFileSeekEnd));
    uint64_t written = 0;
    EXPECT_FALSE(file.Write(1, "y", written));
}

TEST_F(MemoryFileSystemTest, OpenModesCreateTruncateAndAppend)
{
    EXPECT_EQ(ReadFile("mem:/missing"), "<missing>");
    ASSERT_TRUE(WriteFile("mem:/log.txt", "first"));
    ASSERT_TRUE(WriteFile("mem:/log.txt", "+second", kFileModeAppend));
    EXPECT_EQ(ReadFile("mem:/log.txt"), "first+second");
    ASSERT_TRUE(WriteFile("mem:/log.txt", "new"));
    EXPECT_EQ(ReadFile("mem:/log.txt"), "new");

    FileAccessor both;
    ASSERT_TRUE(both.Open("mem:/log.txt", kFileModeReadWrite));
    uint64_t count = 0;
    ASSERT_TRUE(both.WriteAt(1, 2, "EW", count));
    char text[3];
    ASSERT_TRUE(both.ReadAt(0, 3, text, count));
    EXPECT_EQ(std::string(text, 3), "nEW");
}

TEST_F(MemoryFileSystemTest, PathsIgnoreLetterCaseAndListingsKeepTheCaseOfCreation)
{
    FileEntryRecord folder("mem:/Levels");
    ASSERT_TRUE(folder.CreateDirectory());
    EXPECT_FALSE(FileEntryRecord("mem:/levels").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/Levels/Level0.DAT", "data"));
    EXPECT_EQ(ReadFile("mem:/LEVELS/level0.dat"), "data");
    EXPECT_EQ(List("mem:/levels", false), std::vector<std::string>{"mem:/Levels/Level0.DAT"});

    // A path without the prefix lists names without it.
    FileEntryRecord relative;
    std::strcpy(relative.path, "levels/");
    m_FileSystem.AttachEntry(relative);
    dynamic_array<FileEnumerationRecord> records;
    uint64_t cookie = 0;
    ASSERT_TRUE(m_FileSystem.Enumerate(relative, records, false, &cookie, 0));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].path, "Levels/Level0.DAT");
}

TEST_F(MemoryFileSystemTest, OneWriterOrManyReaders)
{
    ASSERT_TRUE(WriteFile("mem:/shared", "abc"));
    FileAccessor reader1, reader2, writer, blocked;
    EXPECT_TRUE(reader1.Open("mem:/shared", kFileModeRead));
    EXPECT_TRUE(reader2.Open("mem:/shared", kFileModeRead));
    // Readers do not keep a writer out, but a writer keeps out everyone else.
    EXPECT_TRUE(writer.Open("mem:/shared", kFileModeReadWrite));
    EXPECT_TRUE(FileEntryRecord("mem:/shared").IsLocked());
    EXPECT_FALSE(blocked.Open("mem:/shared", kFileModeWrite));
    EXPECT_FALSE(blocked.Open("mem:/shared", kFileModeRead));
    EXPECT_TRUE(reader1.Close());
    EXPECT_TRUE(reader2.Close());
    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(FileEntryRecord("mem:/shared").IsLocked());
    EXPECT_TRUE(WriteFile("mem:/shared", "again"));
}

TEST_F(MemoryFileSystemTest, DeletingAFolderNeedsRecursiveAndSparesLookAlikeSiblings)
{
    ASSERT_TRUE(FileEntryRecord("mem:/dir").CreateDirectory());
    ASSERT_TRUE(FileEntryRecord("mem:/dir/sub").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/dir/sub/a", "a"));
    ASSERT_TRUE(WriteFile("mem:/dir/b", "b"));
    ASSERT_TRUE(WriteFile("mem:/dir.txt", "sibling"));
    ASSERT_TRUE(WriteFile("mem:/dir0", "sibling"));

    EXPECT_FALSE(FileSystemRootInstance()->Delete("mem:/dir", false));
    EXPECT_EQ(ReadFile("mem:/dir/b"), "b");
    EXPECT_FALSE(FileSystemRootInstance()->Delete("mem:/", true));
    EXPECT_TRUE(FileSystemRootInstance()->Delete("mem:/dir", true));
    EXPECT_EQ(List("mem:/", true), (std::vector<std::string>{"mem:/dir.txt", "mem:/dir0"}));
    EXPECT_FALSE(FileSystemRootInstance()->Delete("mem:/dir", true));
}

TEST_F(MemoryFileSystemTest, ListsDirectChildrenOrTheWholeTree)
{
    ASSERT_TRUE(FileEntryRecord("mem:/a").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/a/one", "1"));
    ASSERT_TRUE(FileEntryRecord("mem:/a/b").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/a/b/two", "2"));
    ASSERT_TRUE(WriteFile("mem:/a.tmp", "3"));

    EXPECT_EQ(List("mem:/", false), (std::vector<std::string>{"mem:/a.tmp", "mem:/a/"}));
    EXPECT_EQ(List("mem:/a", false), (std::vector<std::string>{"mem:/a/b/", "mem:/a/one"}));
    EXPECT_EQ(List("mem:/a", true), (std::vector<std::string>{"mem:/a/b/", "mem:/a/b/two", "mem:/a/one"}));
    EXPECT_EQ(List("mem:/", false, kEnumerationSkipTemporaryFiles), std::vector<std::string>{"mem:/a/"});
    dynamic_array<FileEnumerationRecord> records;
    EXPECT_FALSE(FileSystemRootInstance()->Enumerate("mem:/nothing", records, false, 0));
}

TEST_F(MemoryFileSystemTest, CopiesShareBytesButNeverEachOthersWrites)
{
    ASSERT_TRUE(WriteFile("mem:/original", "hello"));
    FileEntryRecord original("mem:/original"), copy("mem:/copy");
    ASSERT_TRUE(m_FileSystem.Copy(original, copy));
    EXPECT_EQ(ReadFile("mem:/copy"), "hello");

    // Writing through the source must not change the copy, and the other way round.
    ASSERT_TRUE(WriteFile("mem:/original", "HELLO!"));
    EXPECT_EQ(ReadFile("mem:/copy"), "hello");
    ASSERT_TRUE(WriteFile("mem:/copy", "world"));
    EXPECT_EQ(ReadFile("mem:/original"), "HELLO!");
    EXPECT_EQ(ReadFile("mem:/copy"), "world");

    // Both files are free again for readers and writers afterwards.
    EXPECT_FALSE(original.IsLocked());
    EXPECT_FALSE(copy.IsLocked());
    EXPECT_TRUE(WriteFile("mem:/original", "1", kFileModeAppend));
    EXPECT_TRUE(WriteFile("mem:/copy", "2", kFileModeAppend));
    EXPECT_EQ(ReadFile("mem:/original"), "HELLO!1");
    EXPECT_EQ(ReadFile("mem:/copy"), "world2");

    // Onto itself: nothing changes.
    EXPECT_TRUE(m_FileSystem.Copy(original, original));
    EXPECT_EQ(ReadFile("mem:/original"), "HELLO!1");
}

TEST_F(MemoryFileSystemTest, CopyKeepsAWritersBytes)
{
    ASSERT_TRUE(WriteFile("mem:/source", "source"));
    FileAccessor writer;
    ASSERT_TRUE(writer.Open("mem:/target", kFileModeWrite));
    FileEntryRecord source("mem:/source"), target("mem:/target");
    EXPECT_FALSE(m_FileSystem.Copy(source, target));
    EXPECT_FALSE(m_FileSystem.Copy(target, source));
    uint64_t written = 0;
    ASSERT_TRUE(writer.Write(6, "target", written));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ReadFile("mem:/target"), "target");
    EXPECT_EQ(ReadFile("mem:/source"), "source");
}

TEST_F(MemoryFileSystemTest, MovesFilesAndFoldersButNeverIntoThemselves)
{
    ASSERT_TRUE(FileEntryRecord("mem:/Old").CreateDirectory());
    ASSERT_TRUE(WriteFile("mem:/Old/File", "payload"));
    ASSERT_TRUE(WriteFile("mem:/single", "one"));

    FileEntryRecord folder("mem:/old"), inside("mem:/old/inner"), same("mem:/OLD");
    EXPECT_FALSE(m_FileSystem.Move(folder, inside));
    EXPECT_FALSE(m_FileSystem.Move(folder, same));
    EXPECT_EQ(ReadFile("mem:/old/file"), "payload");

    FileEntryRecord renamed("mem:/New");
    ASSERT_TRUE(m_FileSystem.Move(folder, renamed));
    EXPECT_EQ(ReadFile("mem:/new/file"), "payload");
    EXPECT_FALSE(FileEntryRecord("mem:/old").Exists());
    EXPECT_EQ(List("mem:/", true), (std::vector<std::string>{"mem:/New/", "mem:/New/File", "mem:/single"}));

    // Over an existing file, but not while someone writes to it or onto a folder.
    FileEntryRecord single("mem:/single"), target("mem:/New/File");
    {
        FileAccessor writer;
        ASSERT_TRUE(writer.Open("mem:/New/File", kFileModeAppend));
        EXPECT_FALSE(m_FileSystem.Move(single, target));
    }
    EXPECT_FALSE(m_FileSystem.Move(single, renamed));
    ASSERT_TRUE(m_FileSystem.Move(single, target));
    EXPECT_EQ(ReadFile("mem:/New/File"), "one");
    EXPECT_EQ(ReadFile("mem:/single"), "<missing>");
}

TEST_F(MemoryFileSystemTest, FlagsAndFolderQueries)
{
    FileEntryRecord file("mem:/flagged");
    EXPECT_FALSE(file.SetFlags(kFileFlagMarked, kFileFlagMarked));
    ASSERT_TRUE(file.CreateFile());
    EXPECT_FALSE(file.CreateFile());
    EXPECT_TRUE(file.SetFlags(kFileFlagMarked, kFileFlagMarked));
    EXPECT_TRUE(m_FileSystem.IsMarked(file));
    EXPECT_TRUE(file.SetFlags(kFileFlagMarked, 0));
    EXPECT_FALSE(m_FileSystem.IsMarked(file));
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_TRUE(FileEntryRecord("mem:/").IsDirectory());

    EngineString parent;
    EXPECT_FALSE(m_FileSystem.Parent("mem:/nowhere/x", parent));
    ASSERT_TRUE(FileEntryRecord("mem:/here").CreateDirectory());
    EXPECT_TRUE(m_FileSystem.Parent("mem:/here/x", parent));
    EXPECT_EQ(parent, "mem:/here");
}
