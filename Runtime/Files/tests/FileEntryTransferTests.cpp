#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileEntryTransfer.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace filesystemtest;

namespace
{
std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; i++)
        bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
    return bytes;
}

class TransferTest : public FileSystemRootTest
{
protected:
    TransferTest() { FileSystemRootInstance()->AcquireMemoryFileSystem(); }
    ~TransferTest() override { FileSystemRootInstance()->ReleaseMemoryFileSystem(); }

    static bool WriteThroughRoot(const std::string& path, const std::string& bytes)
    {
        FileAccessor accessor;
        uint64_t written = 0;
        return accessor.Open(path.c_str(), kFileModeWrite) && accessor.Write(bytes.size(), bytes.data(), written) &&
               accessor.Close();
    }

    static std::string ReadThroughRoot(const std::string& path)
    {
        FileAccessor accessor;
        if (!accessor.Open(path.c_str(), kFileModeRead))
            return "<missing>";
        std::string bytes(accessor.Size(), '\0');
        uint64_t bytesRead = 0;
        if (!bytes.empty())
            accessor.Read(bytes.size(), bytes.data(), bytesRead);
        return bytes.substr(0, bytesRead);
    }

    // A folder with a nested folder, an empty file and files larger than one copy chunk.
    void MakeTree(const std::string& root)
    {
        FileEntryRecord(root.c_str()).CreateDirectory();
        FileEntryRecord((root + "/nested").c_str()).CreateDirectory();
        ASSERT_TRUE(WriteThroughRoot(root + "/big", Pattern(150000, 1)));
        ASSERT_TRUE(WriteThroughRoot(root + "/empty", ""));
        ASSERT_TRUE(WriteThroughRoot(root + "/nested/small", Pattern(10, 2)));
    }

    void ExpectTree(const std::string& root)
    {
        EXPECT_EQ(ReadThroughRoot(root + "/big"), Pattern(150000, 1)) << root;
        EXPECT_EQ(ReadThroughRoot(root + "/empty"), "") << root;
        EXPECT_EQ(ReadThroughRoot(root + "/nested/small"), Pattern(10, 2)) << root;
    }
};
} // namespace

TEST_F(TransferTest, FilesAndFoldersCopyAndMoveBetweenHandlers)
{
    struct Case
    {
        const char* name;
        bool fromMemory;
    };
    for (const Case c : {Case{"local to memory", false}, Case{"memory to local", true}})
    {
        SCOPED_TRACE(c.name);
        const std::string local = m_Folder / (c.fromMemory ? "to" : "from");
        const std::string memory = c.fromMemory ? "mem:/from" : "mem:/to";
        const std::string from = c.fromMemory ? memory : local;
        const std::string to = c.fromMemory ? local : memory;
        MakeTree(from);

        FileEntryRecord source(from.c_str());
        FileEntryRecord copy((to + "-copy").c_str());
        ASSERT_TRUE(CopyEntry(source, copy, 0));
        ExpectTree(to + "-copy");
        ExpectTree(from);

        FileEntryRecord destination(to.c_str());
        ASSERT_TRUE(MoveEntry(source, destination, 0));
        ExpectTree(to);
        EXPECT_FALSE(FileEntryRecord(from.c_str()).Exists());
    }
}

TEST_F(TransferTest, AMoveOnOneDeviceIsARename)
{
    WriteFileBytes(m_Folder / "a", "bytes");
    struct stat before;
    ASSERT_EQ(stat((m_Folder / "a").c_str(), &before), 0);
    FileEntryRecord source((m_Folder / "a").c_str());
    FileEntryRecord destination((m_Folder / "b").c_str());
    ASSERT_TRUE(MoveEntry(source, destination, 0));
    struct stat after;
    ASSERT_EQ(stat((m_Folder / "b").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(TransferTest, AMoveAcrossDevicesCopiesThenDeletes)
{
    FaultyLocalHandler device(m_Folder / "device");
    MakeFolder(m_Folder / "device");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&device));
    device.moveError = kFileErrorCrossDevice;

    const std::string from = m_Folder / "device/folder";
    MakeTree(from);
    FileEntryRecord source(from.c_str());
    FileEntryRecord destination((m_Folder / "device/moved").c_str());
    ASSERT_TRUE(MoveEntry(source, destination, 0));
    ExpectTree(m_Folder / "device/moved");
    EXPECT_FALSE(PathIsThere(from));
    EXPECT_FALSE(PathIsThere(from + ".tmp"));

    // When the copy cannot complete, the source stays and the partial copy goes.
    WriteFileBytes(m_Folder / "device/file", Pattern(1000, 3));
    device.failWrites = true;
    FileEntryRecord file((m_Folder / "device/file").c_str());
    FileEntryRecord target((m_Folder / "device/target").c_str());
    EXPECT_FALSE(MoveEntry(file, target, 0));
    EXPECT_EQ(ReadFileBytes(m_Folder / "device/file"), Pattern(1000, 3));
    EXPECT_FALSE(PathIsThere(m_Folder / "device/target"));
    FileSystemRootInstance()->Unmount(&device);
}

TEST_F(TransferTest, AFailingWriteLeavesTheMemoryFileInPlace)
{
    FaultyLocalHandler device(m_Folder / "device");
    MakeFolder(m_Folder / "device");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&device));
    device.failWrites = true;
    ASSERT_TRUE(WriteThroughRoot("mem:/file", Pattern(500, 4)));

    FileEntryRecord source("mem:/file");
    FileEntryRecord destination((m_Folder / "device/file").c_str());
    EXPECT_FALSE(MoveEntry(source, destination, 0));
    EXPECT_EQ(ReadThroughRoot("mem:/file"), Pattern(500, 4));
    EXPECT_FALSE(PathIsThere(m_Folder / "device/file"));
    FileSystemRootInstance()->Unmount(&device);
}

TEST_F(TransferTest, AnExistingDestinationIsBackedUpAndRestoredOnFailure)
{
    ASSERT_TRUE(WriteThroughRoot("mem:/new", "new"));
    WriteFileBytes(m_Folder / "dest", "old");
    FileEntryRecord source("mem:/new");
    FileEntryRecord destination((m_Folder / "dest").c_str());
    ASSERT_TRUE(MoveEntry(source, destination, kFileTransferBackupDestination));
    EXPECT_EQ(ReadFileBytes(m_Folder / "dest"), "new");
    EXPECT_FALSE(PathIsThere(m_Folder / "dest.bak"));
    EXPECT_EQ(m_Platform.backupCalls.size(), 1u);

    FaultyLocalHandler device(m_Folder / "device");
    MakeFolder(m_Folder / "device");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&device));
    WriteFileBytes(m_Folder / "device/dest", "old");
    ASSERT_TRUE(WriteThroughRoot("mem:/new", "new"));
    device.failWrites = true;
    FileEntryRecord again("mem:/new");
    FileEntryRecord guarded((m_Folder / "device/dest").c_str());
    EXPECT_FALSE(MoveEntry(again, guarded, kFileTransferBackupDestination));
    EXPECT_EQ(ReadFileBytes(m_Folder / "device/dest"), "old");
    EXPECT_FALSE(PathIsThere(m_Folder / "device/dest.bak"));
    EXPECT_EQ(ReadThroughRoot("mem:/new"), "new");
    FileSystemRootInstance()->Unmount(&device);
}

TEST_F(TransferTest, AFolderIsNeverCopiedOrMovedIntoItself)
{
    MakeTree(m_Folder / "tree");
    LogCapture log;
    struct Case
    {
        const char* destination;
        uint32_t flags;
    };
    for (const Case c : {Case{"tree", 0}, Case{"tree/nested/copy", 0}, Case{"tree/", kFileTransferReplaceDestination}})
    {
        FileEntryRecord source((m_Folder / "tree").c_str());
        FileEntryRecord into((m_Folder / c.destination).c_str());
        EXPECT_FALSE(CopyEntry(source, into, c.flags)) << c.destination;
        EXPECT_FALSE(MoveEntry(source, into, c.flags)) << c.destination;
    }
    // Replacing a folder that holds the source would delete the source first.
    FileEntryRecord inner((m_Folder / "tree/nested").c_str());
    FileEntryRecord outer((m_Folder / "tree").c_str());
    EXPECT_FALSE(CopyEntry(inner, outer, kFileTransferReplaceDestination));
    EXPECT_GE(log.Count("one lies inside the other"), 7);
    ExpectTree(m_Folder / "tree");
    EXPECT_FALSE(PathIsThere(m_Folder / "tree/nested/copy"));

    // A sibling whose name starts with the folder's is not inside it.
    FileEntryRecord source((m_Folder / "tree").c_str());
    FileEntryRecord sibling((m_Folder / "tree2").c_str());
    EXPECT_TRUE(CopyEntry(source, sibling, 0));
    ExpectTree(m_Folder / "tree2");
}

TEST_F(TransferTest, AFolderIsNeverCopiedOrMovedIntoItselfThroughALink)
{
    MakeTree(m_Folder / "tree");
    FileEntryRecord((m_Folder / "elsewhere").c_str()).CreateDirectory();
    ASSERT_EQ(symlink((m_Folder / "tree").c_str(), (m_Folder / "tree-link").c_str()), 0);
    ASSERT_EQ(symlink((m_Folder / "tree/nested").c_str(), (m_Folder / "nested-link").c_str()), 0);
    ASSERT_EQ(symlink((m_Folder / "elsewhere").c_str(), (m_Folder / "elsewhere-link").c_str()), 0);
    LogCapture log;
    const struct
    {
        const char* source;
        const char* destination;
        uint32_t flags;
    } cases[] = {
        {"tree", "tree-link", 0},
        {"tree", "tree-link/copy", 0},
        {"tree", "nested-link/deeper/copy", 0},
        {"tree-link", "tree/nested/copy", 0},
        {"tree-link/", "tree/copy", 0},
        // Replacing a folder that holds the source, reached through a link.
        {"tree/nested", "tree-link", kFileTransferReplaceDestination},
        {"nested-link", "tree", kFileTransferReplaceDestination},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.destination);
        FileEntryRecord source((m_Folder / c.source).c_str());
        FileEntryRecord destination((m_Folder / c.destination).c_str());
        EXPECT_FALSE(CopyEntry(source, destination, c.flags));
        if (c.flags == 0)
        {
            EXPECT_FALSE(MoveEntry(source, destination, 0));
        }
    }
    EXPECT_EQ(log.Count("one lies inside the other"), 12);
    ExpectTree(m_Folder / "tree");
    for (const char* copy : {"tree/copy", "tree/nested/copy", "tree/nested/deeper"})
        EXPECT_FALSE(PathIsThere(m_Folder / copy)) << copy;

    // A link that leads out of the folder does not make the destination inside it.
    FileEntryRecord source((m_Folder / "tree").c_str());
    FileEntryRecord outside((m_Folder / "elsewhere-link/copy").c_str());
    EXPECT_TRUE(CopyEntry(source, outside, 0));
    ExpectTree(m_Folder / "elsewhere/copy");
}

TEST_F(TransferTest, AFolderMoveWhoseDeleteFailsRestoresTheSource)
{
    FaultyLocalHandler device(m_Folder / "device");
    MakeFolder(m_Folder / "device");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&device));
    device.moveError = kFileErrorNotSupported;
    device.undeletableName = "small";

    const std::string from = m_Folder / "device/tree";
    MakeTree(from);
    FileEntryRecord source(from.c_str());
    FileEntryRecord destination("mem:/tree");
    LogCapture log;
    EXPECT_FALSE(MoveEntry(source, destination, 0));
    ExpectTree(from);
    EXPECT_FALSE(FileEntryRecord("mem:/tree").Exists());
    EXPECT_EQ(log.Count("rolling data back"), 0);
    FileSystemRootInstance()->Unmount(&device);
}
