#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/GI/Enlighten/TessalyGeoStream.h"

namespace
{
// Memory files whose reads at an offset are recorded.
class RecordingFileSystem : public MemoryFileSystem
{
public:
    RecordingFileSystem() : MemoryFileSystem("girecord:") {}

    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override
    {
        m_Reads.push_back({offset, length});
        return MemoryFileSystem::ReadAt(entry, offset, length, buffer, bytesRead);
    }

    struct Read
    {
        uint64_t offset, length;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> m_Reads;
};

class TessalyGeoStreamTest : public filesystemtest::FileSystemRootTest
{
protected:
    TessalyGeoStreamTest() { FileSystemRootInstance()->Mount(&m_Files); }
    ~TessalyGeoStreamTest() override { FileSystemRootInstance()->Unmount(&m_Files); }

    // A file of the given size whose byte i is i % 251, opened for reading.
    void OpenPatternFile(size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        FileAccessor writer;
        ASSERT_TRUE(writer.Open("girecord:/blob", kFileModeWrite));
        uint64_t written = 0;
        ASSERT_TRUE(writer.Write(bytes.size(), bytes.data(), written));
        writer.Close();
        ASSERT_TRUE(m_Accessor.Open("girecord:/blob", kFileModeRead));
    }

    static uint8_t Pattern(uint64_t offset) { return uint8_t(offset % 251); }

    RecordingFileSystem m_Files;
    FileAccessor m_Accessor;
};

TEST_F(TessalyGeoStreamTest, ReadAcrossAPageBoundaryComesStraightFromTheFile)
{
    OpenPatternFile(20000);
    TessalyGeoStream stream(m_Accessor);
    stream.SetPosition(4094);
    uint8_t bytes[4];
    ASSERT_EQ(stream.Read(bytes, 1, 4), 4u);
    EXPECT_EQ(m_Files.m_Reads, (std::vector<RecordingFileSystem::Read>{{4094, 4}}));
    EXPECT_EQ(bytes[0], Pattern(4094));
    EXPECT_EQ(bytes[3], Pattern(4097));
    EXPECT_EQ(stream.GetPosition(), 4098u);
}

TEST_F(TessalyGeoStreamTest, PageServesTheReadsThatFollowUntilItsEnd)
{
    OpenPatternFile(20000);
    TessalyGeoStream stream(m_Accessor);
    stream.SetPosition(8192);
    uint8_t bytes[16];
    ASSERT_EQ(stream.Read(bytes, 4, 4), 4u);
    EXPECT_EQ(m_Files.m_Reads, (std::vector<RecordingFileSystem::Read>{{8192, 4096}}));
    uint8_t rest[4096 - 16];
    ASSERT_EQ(stream.Read(rest, sizeof(rest), 1), 1u);
    EXPECT_EQ(rest[sizeof(rest) - 1], Pattern(12287));
    EXPECT_EQ(m_Files.m_Reads.size(), 1u) << "reads up to 12288 touch no file";
    ASSERT_EQ(stream.Read(bytes, 1, 1), 1u);
    EXPECT_EQ(m_Files.m_Reads.back(), (RecordingFileSystem::Read{12288, 4096}));
    EXPECT_EQ(bytes[0], Pattern(12288));
}

TEST_F(TessalyGeoStreamTest, ReadOfNothingChangesNothing)
{
    OpenPatternFile(100);
    TessalyGeoStream stream(m_Accessor);
    stream.SetPosition(10);
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 4, 0), 0u);
    EXPECT_EQ(stream.Read(&byte, 0, 4), 0u);
    EXPECT_EQ(stream.GetPosition(), 10u);
    EXPECT_TRUE(stream.IsOk());
    EXPECT_TRUE(m_Files.m_Reads.empty());
}

TEST_F(TessalyGeoStreamTest, FailedPartialReadKeepsThePositionAndCountsWholeElements)
{
    OpenPatternFile(4100);
    TessalyGeoStream stream(m_Accessor);
    stream.SetPosition(4090);
    uint8_t bytes[40];
    // 10 bytes are left: two whole elements of 4.
    EXPECT_EQ(stream.Read(bytes, 4, 10), 2u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.GetPosition(), 4090u);
    EXPECT_FALSE(stream.IsAtEnd()) << "the stream never says it is at the end";
}

TEST_F(TessalyGeoStreamTest, WritesGatherInThePageAndLargeOnesGoStraightToTheFile)
{
    ASSERT_TRUE(m_Accessor.Open("girecord:/written", kFileModeWrite));
    TessalyGeoStream stream(m_Accessor);
    const std::string small = "small", large(5000, 'L');
    EXPECT_EQ(stream.Write(small.data(), 1, small.size()), small.size());
    EXPECT_EQ(m_Accessor.Size(), 0u) << "kept in the page";
    EXPECT_EQ(stream.Write(large.data(), large.size(), 1), 1u);
    EXPECT_EQ(m_Accessor.Size(), 5005u) << "the page is flushed before the large write";
    EXPECT_EQ(stream.Write(small.data(), 1, small.size()), small.size());
    ASSERT_TRUE(stream.Flush());
    m_Accessor.Close();

    FileAccessor reader;
    ASSERT_TRUE(reader.Open("girecord:/written", kFileModeRead));
    std::string bytes(5010, '\0');
    uint64_t read = 0;
    ASSERT_TRUE(reader.ReadAt(0, bytes.size(), bytes.data(), read));
    EXPECT_EQ(bytes, small + large + small);
}
} // namespace
