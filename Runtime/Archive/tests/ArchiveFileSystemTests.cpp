#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/ArchivePlayerDataFactory.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace archivetest;

namespace
{
struct Content
{
    std::string path;
    uint32_t flags;
    std::string bytes;
};

class ArchiveFileSystemTest : public filesystemtest::FileSystemRootTest
{
protected:
    // Writes the nodes one after another into one LZ4 archive.
    std::string WriteArchive(const std::string& name, const std::vector<Content>& contents)
    {
        const std::string path = m_Folder / name;
        ArchiveStorageWriter writer;
        EXPECT_TRUE(writer.Open(path.c_str()));
        EXPECT_TRUE(writer.BeginBlock(false, kCompressionLz4, 5, 0x20000));
        uint64_t offset = 0;
        for (const Content& content : contents)
        {
            EXPECT_TRUE(writer.AddData(content.bytes.data(), content.bytes.size()));
            EXPECT_TRUE(writer.AddNode(content.path.c_str(), content.flags, offset, content.bytes.size()));
            offset += content.bytes.size();
        }
        uint32_t checksum = 0;
        EXPECT_TRUE(writer.Finish(checksum));
        return path;
    }

    static std::string ReadWhole(const std::string& path)
    {
        FileAccessor file;
        if (!file.Open(path.c_str(), kFileModeRead))
            return "<not opened>";
        std::string out(size_t(file.Size()), '\0');
        uint64_t got = 0;
        if (!file.Read(out.size(), out.data(), got))
            return "<not read>";
        out.resize(got);
        return out;
    }

    static std::vector<std::string> List(ArchiveFileSystem& archive, const char* path, bool recursive)
    {
        FileEntryRecord entry;
        std::strcpy(entry.path, path);
        archive.AttachEntry(entry);
        dynamic_array<FileEnumerationRecord> records;
        uint64_t cookie = 0;
        std::vector<std::string> out;
        if (!archive.Enumerate(entry, records, recursive, &cookie, 0))
            out.push_back("<false>");
        for (const FileEnumerationRecord& record : records)
            out.push_back(record.path);
        return out;
    }
};

TEST_F(ArchiveFileSystemTest, MountedArchiveServesItsNodesThroughTheRoot)
{
    const std::string big = PatternBytes(200000, 31);
    const std::string archivePath =
        WriteArchive("mounted.tessaly3d", {{"CAB-a", 4, big}, {"CAB-a.stream", 0, "resource bytes"}});
    ArchiveFileSystem archive("packed:/");
    ASSERT_TRUE(archive.MountArchive(archivePath.c_str(), nullptr));
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&archive));

    FileEntryRecord entry("packed:/CAB-a");
    EXPECT_EQ(entry.handler, &archive);
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Size(), big.size());
    EXPECT_FALSE(entry.IsDirectory());
    EXPECT_EQ(ReadWhole("packed:/CAB-a"), big);
    EXPECT_EQ(ReadWhole("packed:CAB-a.stream"), "resource bytes");
    EXPECT_FALSE(FileEntryRecord("packed:/missing").Exists());

    FileAccessor writing;
    EXPECT_FALSE(writing.Open("packed:/CAB-a", kFileModeWrite));

    EXPECT_FALSE(archive.MountArchive(archivePath.c_str(), "again/")) << "the same archive twice";
    EXPECT_EQ(ReadWhole("packed:/CAB-a.stream"), "resource bytes");
    EXPECT_FALSE(FileEntryRecord("packed:/again/CAB-a").Exists());
    FileSystemRootInstance()->Unmount(&archive);
}

TEST_F(ArchiveFileSystemTest, ReadFileSeeksInsideTheNode)
{
    const std::string archivePath =
        WriteArchive("seek.tessaly3d", {{"first", 0, "0123456789"}, {"second", 0, "abcdef"}});
    ArchiveFileSystem archive("seek:");
    ASSERT_TRUE(archive.MountArchive(archivePath.c_str(), nullptr));
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&archive));
    FileAccessor file;
    ASSERT_TRUE(file.Open("seek:/first", kFileModeRead));
    const struct
    {
        int64_t offset;
        FileSeekOrigin origin;
        bool accepted;
        uint64_t position;
    } seeks[] = {
        {4, kFileSeekBegin, true, 4},   {2, kFileSeekCurrent, true, 6}, {1, kFileSeekEnd, true, 9},
        {10, kFileSeekBegin, false, 9}, {0, kFileSeekEnd, false, 9},    {-10, kFileSeekCurrent, false, 9},
    };
    for (const auto& seek : seeks)
    {
        EXPECT_EQ(file.Seek(seek.offset, seek.origin), seek.accepted) << seek.offset << " from " << seek.origin;
        EXPECT_EQ(file.Position(), seek.position);
    }
    char bytes[8] = {};
    uint64_t got = 0;
    ASSERT_TRUE(file.Read(sizeof(bytes), bytes, got));
    EXPECT_EQ(std::string(bytes, got), "9") << "reads stop at the node's end, not the stream's";
    EXPECT_FALSE(file.ReadAt(11, 1, bytes, got));
    LogCapture log;
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Close()) << "as the accessor's destructor does after an explicit close";
    EXPECT_EQ(log.Entries().size(), 0u);
    FileSystemRootInstance()->Unmount(&archive);
}

TEST_F(ArchiveFileSystemTest, EnumerateListsAFolderWithoutItsNamesakes)
{
    const std::string archivePath = WriteArchive(
        "tree.tessaly3d",
        {{"A", 1, ""}, {"A/B", 0, "b"}, {"A/C/D", 0, "d"}, {"AB", 0, "ab"}, {"AB/E", 0, "e"}, {"Z", 0, "z"}});
    ArchiveFileSystem archive("tree:");
    ASSERT_TRUE(archive.MountArchive(archivePath.c_str(), nullptr));

    EXPECT_EQ(List(archive, "A", false), (std::vector<std::string>{"A/B"}));
    EXPECT_EQ(List(archive, "tree:/A/", true), (std::vector<std::string>{"tree:/A/B", "tree:/A/C/D"}));
    EXPECT_EQ(List(archive, "", false), (std::vector<std::string>{"A", "AB", "Z"}));
    EXPECT_EQ(List(archive, "A/Q", false), (std::vector<std::string>{"<false>"}));

    FileEntryRecord folder;
    std::strcpy(folder.path, "A");
    EXPECT_TRUE(archive.IsDirectory(folder));
    EngineString parent;
    EXPECT_TRUE(archive.Parent("A/B", parent));
    EXPECT_EQ(parent, "A");
    EXPECT_FALSE(archive.Parent("A/C/D", parent));
}

TEST_F(ArchiveFileSystemTest, ClaimsAndRefusals)
{
    ArchiveFileSystem archive("arc:");
    EXPECT_TRUE(archive.CanHandle("arc:/x"));
    EXPECT_TRUE(archive.CanHandle("/some/where/arc:/x")) << "the prefix may appear after other text";
    EXPECT_FALSE(archive.CanHandle("ar/c"));
    EXPECT_TRUE(ArchiveFileSystem("").CanHandle("anything"));
    EXPECT_EQ(archive.ToAbsolute("x/y"), "arc:/x/y");
    EXPECT_STREQ(archive.Name(), "Archive");

    FileEntryRecord entry;
    std::strcpy(entry.path, "arc:/x");
    EXPECT_TRUE(archive.Close(entry)) << "nothing open is no failure";
    FileEntryRecord other;
    EXPECT_FALSE(archive.Move(entry, other));
    EXPECT_EQ(entry.error, kFileErrorNotSupported);
    EXPECT_FALSE(archive.HasReaders());
}

TEST_F(ArchiveFileSystemTest, RemovedReaderTakesOnlyItsOwnNodes)
{
    const std::string one = WriteArchive("one.tessaly3d", {{"shared", 0, "from one"}, {"only-one", 0, "1"}});
    const std::string two = WriteArchive("two.tessaly3d", {{"shared", 0, "from two"}});
    OpenedReader first(one);
    OpenedReader second(two);
    ArchiveFileSystem archive("r:");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&archive));
    archive.AddReader(first.get());
    archive.AddReader(second.get());
    EXPECT_EQ(ReadWhole("r:/shared"), "from two") << "a later node with the same path wins";
    archive.RemoveReader(first.get());
    EXPECT_EQ(ReadWhole("r:/shared"), "from two");
    EXPECT_FALSE(FileEntryRecord("r:/only-one").Exists());
    EXPECT_TRUE(archive.HasReaders());
    archive.RemoveReader(second.get());
    EXPECT_FALSE(archive.HasReaders());
    FileSystemRootInstance()->Unmount(&archive);
}

TEST_F(ArchiveFileSystemTest, PlayerDataArchiveIsAskedBeforeLocalFiles)
{
    const std::string data = m_Platform.m_Bundle + "/Data";
    const std::string packed =
        WriteArchive("player.tessaly3d", {{"level0", 4, "level zero"}, {"globalgamemanagers", 4, "managers"}});
    filesystemtest::WriteFileBytes(data + "/data.tessaly3d", filesystemtest::ReadFileBytes(packed));
    filesystemtest::WriteFileBytes(data + "/loose.txt", "loose");
    RegisterArchivePlayerDataFactory();
    FileSystemRootInstance()->MountPlayerDataArchive(data.c_str(), (data + "/data.tessaly3d").c_str());
    ASSERT_NE(FileSystemRootInstance()->GetPlayerDataArchive(), nullptr);
    EXPECT_EQ(ReadWhole(data + "/level0"), "level zero");
    EXPECT_EQ(ReadWhole(data + "/loose.txt"), "loose");
    // The root destroys the archive through the factory, so it goes before the factory does.
    DestroyFileSystemRoot();
    UnregisterArchivePlayerDataFactory();
    CreateFileSystemRoot();
}

TEST_F(ArchiveFileSystemTest, AssetBundlesPublishUnderTheArchivePrefix)
{
    const std::string path = WriteArchive("bundle.tessaly3d", {{"CAB-1234", 4, "serialized"}});
    OpenedReader bundle(path);
    bundle->SetPrefix("CAB-folder/");
    AssetBundleFileSystem redirect("archive:/");
    FileSystemRoot& root = *FileSystemRootInstance();
    EXPECT_EQ(root.FindHandler("archive:/CAB-folder/CAB-1234"), root.GetFallbackHandler())
        << "not mounted before a bundle";

    ASSERT_TRUE(redirect.AddArchive(bundle.get()));
    EXPECT_TRUE(redirect.IsMounted());
    ArchiveFileSystem* archives = redirect.GetArchiveFileSystem();
    FileEntryRecord entry("archive:/CAB-folder/CAB-1234");
    EXPECT_EQ(entry.handler, archives);
    EXPECT_EQ(ReadWhole("archive:/CAB-folder/CAB-1234"), "serialized");

    redirect.RemoveArchive(bundle.get());
    EXPECT_FALSE(redirect.IsMounted());
    EXPECT_EQ(root.FindHandler("archive:/CAB-folder/CAB-1234"), root.GetFallbackHandler());
    ASSERT_TRUE(redirect.AddArchive(bundle.get()));
    EXPECT_EQ(redirect.GetArchiveFileSystem(), archives) << "the archive file system is reused";
    redirect.RemoveArchive(bundle.get());
}
} // namespace
