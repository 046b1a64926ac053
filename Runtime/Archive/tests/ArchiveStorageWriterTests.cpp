#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace archivetest;

namespace
{
class ArchiveWriterTest : public filesystemtest::FileSystemRootTest
{
protected:
    std::string PathOf(const std::string& name) { return m_Folder / name; }
};

uint32_t BigEndian32(const std::string& bytes, size_t at)
{
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

TEST_F(ArchiveWriterTest, ChunkedLz4BlocksReadBackIdentically)
{
    const std::string plain = PatternBytes(300000, 21);
    const std::string path = PathOf("chunked.tessaly3d");
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.BeginBlock(false, kCompressionLz4, 5, 0x20000));
    // Uneven pieces: some fill a chunk exactly, some straddle one.
    size_t fed = 0;
    for (const size_t piece : {1000u, 130072u, 131072u, 200u, 37656u})
    {
        ASSERT_TRUE(writer.AddData(plain.data() + fed, piece));
        fed += piece;
    }
    ASSERT_EQ(fed, plain.size());
    ASSERT_TRUE(writer.AddNode("CAB-chunked", 4, 0, 250000));
    ASSERT_TRUE(writer.AddNode("CAB-chunked.stream", 0, 250000, 50000));
    uint32_t checksum = 1;
    ASSERT_TRUE(writer.Finish(checksum));
    EXPECT_EQ(checksum, 0u);

    const std::vector<uint32_t> expected = {131072, 131072, 37856};
    ASSERT_EQ(writer.GetBlocks().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(writer.GetBlocks()[i].uncompressedSize, expected[i]);
        EXPECT_EQ(writer.GetBlocks()[i].flags, 2u);
        EXPECT_LT(writer.GetBlocks()[i].compressedSize, expected[i]);
    }

    const std::string file = filesystemtest::ReadFileBytes(path);
    EXPECT_EQ(file.substr(0, 10), std::string("TessalyFS\0", 10));
    EXPECT_EQ(writer.GetHeader().totalSize, file.size());
    EXPECT_EQ(writer.GetHeader().flags, 0xC0u);
    EXPECT_EQ(writer.GetHeader().compressedBlocksInfoSize, 16u + 4 + 30 + 4 + (21 + 11) + (21 + 18));
    EXPECT_EQ(BigEndian32(file, 10), 6u) << "format version";
    EXPECT_EQ(file.substr(14, 14), std::string("6.x.x\0"
                                               "6.0.0f1\0",
                                               14))
        << "the build's generation and version";

    OpenedReader reader(path);
    ASSERT_EQ(reader.result(), 0);
    ASSERT_EQ(reader->GetNodes().size(), 2u);
    EXPECT_EQ(reader->GetNodes()[1].path, "CAB-chunked.stream");
    EXPECT_EQ(reader.Read(0, 300000), plain);
}

TEST_F(ArchiveWriterTest, IncompressibleChunksAreStoredPlain)
{
    const std::string noise = NoiseBytes(5000, 22);
    const std::string path = PathOf("noise.tessaly3d");
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.BeginBlock(false, kCompressionLz4, 5, 4096));
    ASSERT_TRUE(writer.AddData(noise.data(), noise.size()));
    ASSERT_TRUE(writer.AddNode("noise", 0, 0, noise.size()));
    uint32_t checksum = 0;
    ASSERT_TRUE(writer.Finish(checksum));
    ASSERT_EQ(writer.GetBlocks().size(), 2u);
    for (const StorageBlock& block : writer.GetBlocks())
    {
        EXPECT_EQ(block.flags, 0u);
        EXPECT_EQ(block.compressedSize, block.uncompressedSize);
    }
    OpenedReader reader(path);
    ASSERT_EQ(reader.result(), 0);
    EXPECT_EQ(reader.Read(0, 5000), noise);
}

TEST_F(ArchiveWriterTest, StreamedPlainBlockGathersEveryPiece)
{
    const std::string plain = PatternBytes(9000, 23);
    const std::string path = PathOf("streamed.tessaly3d");
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.BeginBlock(true, kCompressionNone, 0, 0));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writer.AddData(plain.data() + i * 3000, 3000));
    ASSERT_TRUE(writer.AddNode("streamed", 0, 0, plain.size()));
    uint32_t checksum = 0;
    ASSERT_TRUE(writer.Finish(checksum));
    ASSERT_EQ(writer.GetBlocks().size(), 1u);
    EXPECT_EQ(writer.GetBlocks()[0].uncompressedSize, 9000u);
    EXPECT_EQ(writer.GetBlocks()[0].compressedSize, 9000u);
    EXPECT_EQ(writer.GetBlocks()[0].flags, 0x40u);
    OpenedReader reader(path);
    ASSERT_EQ(reader.result(), 0);
    EXPECT_EQ(reader.Read(0, 9000), plain);
}

TEST_F(ArchiveWriterTest, NodesMustBeUniqueAndMayNotOverlap)
{
    const std::string path = PathOf("nodes.tessaly3d");
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str()));
    ASSERT_TRUE(writer.AddNode("a", 0, 100, 50));
    const struct
    {
        const char* path;
        uint64_t offset;
        uint64_t size;
        bool accepted;
        const char* message;
    } cases[] = {
        {"a", 500, 1, false, "Node 'a' already exists in the archive"},
        {"inside", 120, 10, false, "Node 'inside' overlaps with existing node 'a' in the archive"},
        {"tail", 149, 10, false, "overlaps"},
        {"empty inside", 120, 0, false, "overlaps"},
        {"empty at start", 100, 0, true, nullptr},
        {"after", 150, 10, true, nullptr},
        {"before", 0, 100, true, nullptr},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(writer.AddNode(c.path, 0, c.offset, c.size), c.accepted) << c.path;
        if (c.message != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.message)) << c.path;
        }
    }
}

TEST_F(ArchiveWriterTest, MisuseAndFileFailuresAreReported)
{
    LogCapture log;
    ArchiveStorageWriter writer;
    const std::string path = PathOf("misuse.tessaly3d");
    ASSERT_TRUE(writer.Open(path.c_str()));
    EXPECT_FALSE(writer.AddData("x", 1));
    EXPECT_TRUE(log.Contains("BeginBlock must be called before adding any data to the archive"));
    EXPECT_FALSE(writer.BeginBlock(false, kCompressionLz4, 5, 0)) << "a chunk size of 0 would never fill";
    EXPECT_FALSE(writer.BeginBlock(false, kCompressionLzma, 5, 1024)) << "no LZMA compressor on this platform";
    EXPECT_TRUE(log.Contains("Compressing this format (1) is not supported on this platform."));

    ArchiveStorageWriter nowhere;
    EXPECT_FALSE(nowhere.Open((m_Folder / "missing/dir/out.tessaly3d").c_str()));
    EXPECT_TRUE(log.Contains("Unable to open archive file for writing"));
}
} // namespace
