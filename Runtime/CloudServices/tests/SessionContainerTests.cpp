#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CloudServices/tests/CloudStoreTestSupport.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace cloudstoretest
{
namespace
{
using filesystemtest::MakeFolder;
using filesystemtest::PathIsThere;
using filesystemtest::ReadFileBytes;
using filesystemtest::WriteFileBytes;

struct LoadedRecord
{
    uint32_t flags;
    std::string text;

    bool operator==(const LoadedRecord&) const = default;
};

std::vector<LoadedRecord> RecordsOf(const SessionContainer& container)
{
    std::vector<LoadedRecord> records;
    for (const CloudEventRecord* record : container.GetRecords())
        records.push_back({record->flags, std::string(record->text.data(), record->text.size())});
    return records;
}

class SessionContainerTest : public SessionStoreTest
{
protected:
    SessionContainerTest() { m_Reader.Init(nullptr, 0, m_ArchiveFolder.c_str()); }

    std::string MakeSession(const std::string& name, const std::string& events)
    {
        const std::string folder = m_ArchiveFolder + "/" + name;
        MakeFolder(folder);
        WriteFileBytes(folder + "/e", events);
        return folder;
    }

    bool Load(const std::string& name, size_t bufferSize = 2048)
    {
        m_Buffer.assign(bufferSize, '\0');
        return m_Reader.Load(name.c_str(), SessionContainer::ReadBuffer{m_Buffer.data(), m_Buffer.size()});
    }

    SessionContainer m_Reader;
    std::string m_Buffer;
};

class SessionLoadChunkTest : public SessionContainerTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(SessionLoadChunkTest, LinesBecomeRecordsWhateverTheChunkSize)
{
    MakeSession("1.00000000", "(1)\n(abc)x\n\n\nplain\n(7)seven (8)\n(12\n(3)  \nnot finished");
    ASSERT_TRUE(Load("1.00000000", GetParam()));
    EXPECT_EQ(RecordsOf(m_Reader), (std::vector<LoadedRecord>{
                                       {1, ""}, {0, "(abc)x"}, {0, "plain"}, {7, "seven (8)"}, {0, "(12"}, {3, "  "}}));
    EXPECT_FALSE(m_Reader.dirty);
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, SessionLoadChunkTest, ::testing::Values(1, 2, 3, 7, 2048));

TEST_F(SessionContainerTest, TheFolderNameRestoresTheSessionIdentity)
{
    const uint64_t time = 1700000123;
    const std::string name = std::to_string(time * 100000 + 7) + ".0badf00d";
    MakeSession(name, "");
    ASSERT_TRUE(Load(name));
    EXPECT_EQ(m_Reader.GetSessionId(), time * 100000 + 7);
    EXPECT_EQ(m_Reader.GetCreationTime(), time);
    EXPECT_EQ(m_Reader.GetSessionCounter(), 7);
    EXPECT_EQ(m_Reader.GetFolderName(), name.c_str());
}

TEST_F(SessionContainerTest, HeaderAndGroupAreReadWholeAndMissingFilesChangeNothing)
{
    const std::string folder = MakeSession("5.00000000", "one\n");
    WriteFileBytes(folder + "/s", "{\"header\":1}\n");
    WriteFileBytes(folder + "/g", "3|x");
    ASSERT_TRUE(Load("5.00000000"));
    EXPECT_EQ(m_Reader.GetHeader(), "{\"header\":1}\n");
    EXPECT_EQ(m_Reader.GetGroupKey(), "3|x");

    MakeFolder(m_ArchiveFolder + "/6.00000000");
    WriteFileBytes(m_ArchiveFolder + "/6.00000000/s", "other");
    ASSERT_TRUE(Load("6.00000000"));
    // "e" is missing: the records already held stay.
    EXPECT_EQ(RecordsOf(m_Reader), (std::vector<LoadedRecord>{{0, "one"}}));
    EXPECT_EQ(m_Reader.GetHeader(), "other");
    EXPECT_EQ(m_Reader.GetGroupKey(), "3|x");

    EXPECT_FALSE(Load("7.missing"));
}

TEST_F(SessionContainerTest, WithoutABufferEventsAreNotRead)
{
    MakeSession("8.00000000", "a\nb\n");
    ASSERT_TRUE(Load("8.00000000"));
    ASSERT_EQ(m_Reader.GetRecords().size(), 2u);
    MakeSession("9.00000000", "c\n");
    EXPECT_FALSE(m_Reader.Load("9.00000000", SessionContainer::ReadBuffer{nullptr, 0}));
    EXPECT_EQ(m_Reader.GetRecords().size(), 2u);
}

TEST_F(SessionContainerTest, RewritingEventsLeavesOnlyTheRecordsHeld)
{
    MakeSession("10.00000000", "first\nsecond\n(4)third\n");
    ASSERT_TRUE(Load("10.00000000"));
    m_Reader.RemoveFirst(2);
    EXPECT_TRUE(m_Reader.dirty);
    ASSERT_TRUE(m_Reader.SaveEvents());
    EXPECT_FALSE(m_Reader.dirty);
    EXPECT_EQ(ReadFileBytes(m_ArchiveFolder + "/10.00000000/e"), "(4)third\n");
    m_Reader.RemoveFirst(5);
    EXPECT_TRUE(m_Reader.GetRecords().empty());
}

TEST_F(SessionContainerTest, ArchivedEventsReadBackWholeAndEqual)
{
    ASSERT_TRUE(m_Store.Start(m_Header, 2000, 60));
    std::vector<LoadedRecord> sent;
    for (int i = 0; i < 1000; i++)
    {
        const uint32_t flags = i % 3 == 0 ? 4u : i % 3 == 1 ? 0u : 0x80000000u;
        std::string text = "{\"i\":" + std::to_string(i) + ",\"s\":\"(" + std::to_string(i) + ")\"}";
        if (i == 500)
            text = "{\"big\":\"" + std::string(20000, 'q') + "\"}";
        sent.push_back({flags, text});
        ASSERT_TRUE(Queue(text, flags));
    }
    ASSERT_TRUE(m_Store.Stop());
    m_Scheduler.Stop();
    const std::vector<ArchivedSession> sessions = Archive();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].lines.size(), 1000u);
    ASSERT_TRUE(Load(sessions[0].name));
    EXPECT_EQ(RecordsOf(m_Reader), sent);
    EXPECT_EQ(m_Reader.GetHeader(), m_Header);
}

TEST_F(SessionContainerTest, TextsThatLookLikeAPrefixKeepItWhenSaved)
{
    MakeSession("14.00000000", "(0)(3)y\n(0)\n(5)(6)z\nplain\n");
    ASSERT_TRUE(Load("14.00000000"));
    const std::vector<LoadedRecord> loaded = RecordsOf(m_Reader);
    ASSERT_EQ(loaded, (std::vector<LoadedRecord>{{0, "(3)y"}, {0, ""}, {5, "(6)z"}, {0, "plain"}}));
    m_Reader.dirty = true;
    ASSERT_TRUE(m_Reader.SaveEvents());
    EXPECT_EQ(ReadFileBytes(m_ArchiveFolder + "/14.00000000/e"), "(0)(3)y\n(0)\n(5)(6)z\nplain\n");
    ASSERT_TRUE(Load("14.00000000"));
    EXPECT_EQ(RecordsOf(m_Reader), loaded);
}

TEST_F(SessionContainerTest, DeliveredMarkerAndDeletion)
{
    MakeSession("11.00000000", "x\n");
    EXPECT_FALSE(m_Reader.IsMarkedDelivered("11.00000000"));
    ASSERT_TRUE(m_Reader.MarkDelivered("11.00000000"));
    EXPECT_TRUE(m_Reader.IsMarkedDelivered("11.00000000"));
    EXPECT_EQ(ReadFileBytes(m_ArchiveFolder + "/11.00000000/d"), "");
    EXPECT_TRUE(m_Reader.DeleteFolder("11.00000000"));
    EXPECT_FALSE(PathIsThere(m_ArchiveFolder + "/11.00000000"));
    EXPECT_TRUE(m_Reader.DeleteFolder("11.00000000"));
}

TEST_F(SessionContainerTest, NamesReachingOutsideTheArchiveAreRefused)
{
    WriteFileBytes(m_Folder / "e", "outside\n");
    MakeSession("13.00000000", "inside\n");
    for (const char* name : {"", ".", "..", "../13.00000000", "13.00000000/", "a/b", "..\\13.00000000"})
    {
        EXPECT_FALSE(Load(name)) << name;
        EXPECT_FALSE(m_Reader.MarkDelivered(name)) << name;
        EXPECT_FALSE(m_Reader.IsMarkedDelivered(name)) << name;
        EXPECT_FALSE(m_Reader.DeleteFolder(name)) << name;
    }
    EXPECT_TRUE(m_Reader.GetRecords().empty());
    EXPECT_TRUE(PathIsThere(m_ArchiveFolder + "/13.00000000/e"));
    EXPECT_TRUE(PathIsThere(m_Folder / "e"));
}

struct RefusedDeletionCase
{
    const char* refusedName;
    uint8_t eventsDeleted;
    uint8_t headerDeleted;
    const char* eventsLeft;
};

class RefusedDeletionTest : public SessionContainerTest, public ::testing::WithParamInterface<RefusedDeletionCase>
{
};

TEST_P(RefusedDeletionTest, KeepsWhyTheFolderStayed)
{
    const RefusedDeletionCase& c = GetParam();
    const std::string folder = MakeSession("12.00000000", "events\n");
    WriteFileBytes(folder + "/s", "header");
    // The tests run as root, which no permission stops: a handler refuses instead.
    filesystemtest::FaultyLocalHandler refusing(m_ArchiveFolder);
    refusing.undeletableName = c.refusedName;
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&refusing));
    const bool deleted = m_Reader.DeleteFolder("12.00000000");
    FileSystemRootInstance()->Unmount(&refusing);

    EXPECT_FALSE(deleted);
    const SessionDeletionResults& results = m_Reader.GetDeletionResults();
    EXPECT_EQ(results.folderLocked, 0);
    EXPECT_EQ(results.eventsDeleted, c.eventsDeleted);
    EXPECT_EQ(results.eventsLocked, 0);
    EXPECT_EQ(results.headerDeleted, c.headerDeleted);
    EXPECT_EQ(results.headerLocked, 0);
    EXPECT_TRUE(PathIsThere(folder));
    EXPECT_EQ(ReadFileBytes(folder + "/e"), c.eventsLeft);
    EXPECT_FALSE(PathIsThere(folder + "/s"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedDeletionTest,
                         ::testing::Values(RefusedDeletionCase{"12.00000000", 1, 1, ""},
                                           RefusedDeletionCase{"e", 0, 1, "\nvents\n"}));
} // namespace
} // namespace cloudstoretest
