#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace archivetest;
using filesystemtest::ReadFileBytes;
using filesystemtest::WriteFileBytes;

namespace
{
constexpr uint16_t kPlain = 0;
constexpr uint16_t kLzma = 1;
constexpr uint16_t kLz4 = 2;
constexpr uint16_t kLz4Alternate = 3;

// Starts the output where the owner of a download would: on the header, into the given file.
class OutputListener : public IArchiveStorageConverterListener
{
public:
    OutputListener(std::string path, int compression) : m_Path(std::move(path)), m_Compression(compression) {}

    bool OnHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++headerCalls;
        return acceptHeader && converter.BeginConversion(m_Path.c_str(), CompressionType(m_Compression), blockSize);
    }
    bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++directoryCalls;
        sawNodes = converter.GetNodes() != nullptr;
        return acceptDirectory;
    }

    uint32_t blockSize = 0x20000;
    bool acceptHeader = true;
    bool acceptDirectory = true;
    int headerCalls = 0;
    int directoryCalls = 0;
    bool sawNodes = false;

private:
    std::string m_Path;
    int m_Compression;
};

struct Feeding
{
    bool background;
    // 0 feeds the archive in one piece; otherwise the seed of random piece sizes.
    unsigned seed;
};

const Feeding kFeedings[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 3}};

class ArchiveConverterTest : public filesystemtest::FileSystemRootTest
{
protected:
    // Feeds the archive as the feeding says and ends the conversion; the output file's bytes, empty
    // when anything failed.
    std::string Convert(const std::string& archive, int compression, const Feeding& feeding,
                        const std::string& name = "out.tessaly3d")
    {
        const std::string path = m_Folder / name;
        OutputListener listener(path, compression);
        ArchiveStorageConverter converter(&listener, feeding.background);
        std::mt19937 random(feeding.seed);
        for (size_t at = 0; at < archive.size();)
        {
            const size_t piece =
                feeding.seed == 0 ? archive.size() : std::uniform_int_distribution<size_t>(1, 70000)(random);
            const size_t count = std::min(piece, archive.size() - at);
            if (converter.FeedData(archive.data() + at, count) < 0)
                return std::string();
            at += count;
        }
        uint32_t checksum = 7;
        if (!converter.EndConversion(checksum))
            return std::string();
        EXPECT_EQ(checksum, 0u);
        EXPECT_EQ(listener.headerCalls, 1);
        EXPECT_EQ(listener.directoryCalls, 1);
        EXPECT_TRUE(listener.sawNodes);
        EXPECT_FLOAT_EQ(converter.GetProgress(), 1.0f);
        EXPECT_EQ(converter.GetArchiveTotalSize(), archive.size());
        return ReadFileBytes(path);
    }

    std::string WriteWithWriter(const std::string& plain, int type, uint64_t blockSize, const std::vector<Node>& nodes)
    {
        const std::string path = m_Folder / "written.tessaly3d";
        ArchiveStorageWriter writer;
        const bool streamed = type == kPlain;
        EXPECT_TRUE(writer.Open(path.c_str()));
        EXPECT_TRUE(writer.BeginBlock(streamed, CompressionType(type), 1, streamed ? 0xFFFFFFFFu : blockSize));
        EXPECT_TRUE(writer.AddData(plain.data(), plain.size()));
        for (const Node& node : nodes)
            EXPECT_TRUE(writer.AddNode(node.path.c_str(), node.flags, node.offset, node.size));
        uint32_t checksum = 0;
        EXPECT_TRUE(writer.Finish(checksum));
        return ReadFileBytes(path);
    }

    // The stream and directory of an archive file, through the reader.
    void ExpectArchiveHolds(const std::string& bytes, const std::string& plain, const std::vector<Node>& nodes,
                            uint16_t blockType)
    {
        const std::string path = m_Folder / "check.tessaly3d";
        WriteFileBytes(path, bytes);
        OpenedReader reader(path);
        ASSERT_EQ(reader.result(), 0);
        EXPECT_EQ(reader->GetHeader().signature, "TessalyFS");
        EXPECT_EQ(reader.Read(0, uint32_t(plain.size())), plain);
        ASSERT_EQ(reader->GetNodes().size(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            EXPECT_EQ(reader->GetNodes()[i].path, nodes[i].path);
            EXPECT_EQ(reader->GetNodes()[i].offset, nodes[i].offset);
            EXPECT_EQ(reader->GetNodes()[i].size, nodes[i].size);
            EXPECT_EQ(reader->GetNodes()[i].flags, nodes[i].flags);
        }
        for (const StorageBlock& block : reader->GetBlocks())
            EXPECT_EQ(block.flags & 0x3f, blockType);
    }

    // Plain blocks with the directory right after the header, so that conversion runs while bytes
    // arrive rather than at the end.
    static std::string PlainArchive(const std::string& plain, const std::vector<Node>& nodes)
    {
        CurrentArchive archive;
        std::vector<Block> blocks;
        for (size_t at = 0; at < plain.size(); at += 50000)
            blocks.push_back({uint32_t(std::min<size_t>(50000, plain.size() - at)),
                              uint32_t(std::min<size_t>(50000, plain.size() - at)), kPlain});
        archive.blocksInfo = BlocksInfo(blocks, &nodes);
        archive.data = plain;
        return archive.Build();
    }

    const std::string m_Plain = PatternBytes(300000, 5) + NoiseBytes(40000, 6);
    const std::vector<Node> m_Nodes = {{0, 200000, 4, "CAB-main"}, {200000, 140000, 0, "CAB-main.stream"}};
};
} // namespace

TEST_F(ArchiveConverterTest, AnLz4ArchiveAskedForLz4IsCopiedByteForByte)
{
    // The second archive's directory of 1500 nodes runs past the first ring blocks: the copy must not
    // let go of data bytes it has not copied yet.
    CurrentArchive largeDirectory;
    std::vector<Node> nodes;
    for (uint64_t i = 0; i < 1500; ++i)
        nodes.push_back({i * 200, 200, 0, "CAB-node-" + std::to_string(i)});
    nodes.back().size = m_Plain.size() - nodes.back().offset;
    std::vector<Block> blocks;
    for (size_t at = 0; at < m_Plain.size(); at += 0x20000)
    {
        const std::string chunk = m_Plain.substr(at, 0x20000);
        const std::string packed = Lz4Compress(chunk);
        blocks.push_back({uint32_t(chunk.size()), uint32_t(packed.size()), kLz4});
        largeDirectory.data += packed;
    }
    largeDirectory.blocksInfo = BlocksInfo(blocks, &nodes);
    ASSERT_GT(largeDirectory.blocksInfo.size(), 32768u);

    for (const std::string& archive : {WriteWithWriter(m_Plain, kLz4, 0x20000, m_Nodes), largeDirectory.Build()})
    {
        for (const Feeding& feeding : kFeedings)
        {
            SCOPED_TRACE(testing::Message() << "size " << archive.size() << " background " << feeding.background
                                            << " seed " << feeding.seed);
            EXPECT_EQ(Convert(archive, 2, feeding), archive);
        }
    }
}

TEST_F(ArchiveConverterTest, RewritingGivesTheSameFileHoweverTheBytesArrive)
{
    const std::string archive = PlainArchive(m_Plain, m_Nodes);
    const std::string whole = Convert(archive, 2, kFeedings[0]);
    ASSERT_FALSE(whole.empty());
    ExpectArchiveHolds(whole, m_Plain, m_Nodes, kLz4);
    for (const Feeding& feeding : kFeedings)
    {
        SCOPED_TRACE(testing::Message() << "background " << feeding.background << " seed " << feeding.seed);
        EXPECT_EQ(Convert(archive, 2, feeding), whole);
    }
}

TEST_F(ArchiveConverterTest, BlocksOfAnotherCompressionAreRewritten)
{
    // Asked for plain data, LZ4 blocks are rewritten; asked for LZ4, LZMA blocks are. Type 3 counts
    // as LZ4.
    const std::string lz4Plain = Lz4Compress(m_Plain);
    const std::string lzma = LzmaCompress(m_Plain);
    const struct
    {
        const char* name;
        uint16_t flags;
        std::string data;
        int compression;
        bool rewritten;
    } cases[] = {
        {"LZ4 asked plain", kLz4, lz4Plain, 0, true},
        {"LZ4 alternate asked LZ4", kLz4Alternate, lz4Plain, 2, false},
        {"LZMA asked LZ4", kLzma, lzma, 2, true},
        {"plain asked plain", kPlain, m_Plain, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CurrentArchive archive;
        archive.blocksInfo = BlocksInfo({{uint32_t(m_Plain.size()), uint32_t(c.data.size()), c.flags}}, &m_Nodes);
        archive.data = c.data;
        const std::string input = archive.Build();
        const std::string output = Convert(input, c.compression, kFeedings[1]);
        ASSERT_FALSE(output.empty());
        EXPECT_EQ(output == input, !c.rewritten);
        ExpectArchiveHolds(output, m_Plain, m_Nodes, c.rewritten ? uint16_t(c.compression) : uint16_t(c.flags & 0x3f));
    }
}

TEST_F(ArchiveConverterTest, ALegacyWebArchiveIsAlwaysRewritten)
{
    // The legacy directory sits at the start of the stream, the nodes after it; a path without an
    // extension is a serialized file.
    const uint64_t start = LegacyDirectory({{0, 0, 0, "CAB-web"}, {0, 0, 0, "CAB-web.res"}}).size();
    const std::vector<Node> nodes = {{start, 100000, 4, "CAB-web"}, {start + 100000, 50000, 0, "CAB-web.res"}};
    const std::string stream = LegacyDirectory(nodes) + m_Plain.substr(0, 150000);
    const std::string lzma = LzmaCompressWithLength(stream);
    const std::string archive = LegacyArchive("TessalyWeb", uint32_t(lzma.size()), uint32_t(stream.size()), lzma);
    for (int compression : {0, 2})
    {
        SCOPED_TRACE(compression);
        const std::string whole = Convert(archive, compression, kFeedings[0]);
        ASSERT_FALSE(whole.empty());
        ExpectArchiveHolds(whole, stream, nodes, uint16_t(compression));
        for (const Feeding& feeding : kFeedings)
            EXPECT_EQ(Convert(archive, compression, feeding), whole);
    }
}

TEST_F(ArchiveConverterTest, APlainLegacyArchiveIsCopiedWholeWhateverTotalItStates)
{
    // Copied, not rewritten: its one block is plain. The stated total size is the header's last field
    // but one; the copy must still reach the end of the block.
    const uint64_t start = LegacyDirectory({{0, 0, 0, "CAB-raw"}}).size();
    const std::vector<Node> nodes = {{start, 20000, 4, "CAB-raw"}};
    const std::string stream = LegacyDirectory(nodes) + m_Plain.substr(0, 20000);
    const std::string archive = LegacyArchive("TessalyRaw", uint32_t(stream.size()), uint32_t(stream.size()), stream);
    const size_t totalField = archive.size() - stream.size() - 8;
    for (uint32_t stated : {0u, uint32_t(totalField)})
    {
        SCOPED_TRACE(stated);
        std::string lying = archive;
        for (int i = 0; i < 4; i++)
            lying[totalField + i] = char(stated >> (8 * (3 - i)));
        const std::string path = m_Folder / "copied.tessaly3d";
        OutputListener listener(path, 0);
        ArchiveStorageConverter converter(&listener, false);
        ASSERT_GE(converter.FeedData(lying.data(), lying.size()), 0);
        uint32_t checksum = 0;
        ASSERT_TRUE(converter.EndConversion(checksum));
        EXPECT_EQ(ReadFileBytes(path), lying);
        OpenedReader reader(path);
        ASSERT_EQ(reader.result(), 0);
        EXPECT_EQ(reader.Read(0, uint32_t(stream.size())), stream);
    }
}

TEST_F(ArchiveConverterTest, AConversionWhoseOutputDoesNotOpenFailsAndSaysWhy)
{
    // A damaged legacy header, as a download found by fuzzing: its data offset lies 7 bytes inside the
    // header and its block ends 6 bytes after that offset. The stream's reader takes the header's last
    // bytes for a directory of no nodes, and the copy of the block's extent ends a byte before the header.
    std::string archive = LegacyArchive("TessalyRaw", 6, 7, "");
    const size_t headerSize = archive.size();
    auto put = [&](size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; i++)
            archive[at + size_t(i)] = char(value >> (8 * (3 - i)));
    };
    const size_t dataOffsetField = std::string("TessalyRaw").size() + 1 + 4 + 6 + 8 + 4;
    put(dataOffsetField, uint32_t(headerSize - 7));
    put(headerSize - 8, 0);
    LogCapture log;
    const std::string path = m_Folder / "damaged.tessaly3d";
    OutputListener listener(path, 0);
    ArchiveStorageConverter converter(&listener, false);
    EXPECT_GE(converter.FeedData(archive.data(), archive.size()), 0);
    uint32_t checksum = 0;
    EXPECT_FALSE(converter.EndConversion(checksum));
    EXPECT_TRUE(log.Contains("The converted archive file '" + path +
                             "' does not open: it ends within its header or directory"));
}

TEST_F(ArchiveConverterTest, NothingStartsBeforeTheHeaderIsThere)
{
    // The writer keeps its blocks-info at the end: nothing can be read before all of it is there.
    const std::string archive = WriteWithWriter(m_Plain, kLz4, 0x20000, m_Nodes);
    const std::string path = m_Folder / "late.tessaly3d";
    OutputListener listener(path, 2);
    ArchiveStorageConverter converter(&listener, false);
    EXPECT_EQ(converter.FeedData(archive.data(), 12), 1);
    for (size_t at = 12; at < archive.size(); at += 30000)
        EXPECT_EQ(converter.FeedData(archive.data() + at, std::min<size_t>(30000, archive.size() - at)), 1);
    EXPECT_EQ(listener.headerCalls, 0);
    EXPECT_EQ(converter.GetRequiredSpace(), 0u);
    EXPECT_EQ(converter.GetNodes(), nullptr);
    uint32_t checksum = 0;
    EXPECT_TRUE(converter.EndConversion(checksum));
    EXPECT_EQ(ReadFileBytes(path), archive);
}

TEST_F(ArchiveConverterTest, RequiredSpaceIsThePlainArchiveSize)
{
    const std::string archive = PlainArchive(m_Plain, m_Nodes);
    OutputListener listener(m_Folder / "space.tessaly3d", 2);
    ArchiveStorageConverter converter(&listener, false);
    EXPECT_EQ(converter.FeedData(archive.data(), 40000), 1);
    EXPECT_EQ(listener.headerCalls, 1);
    EXPECT_EQ(converter.GetRequiredSpace(), archive.size());
    EXPECT_GT(converter.GetProgress(), 0.0f);
    EXPECT_LT(converter.GetProgress(), 1.0f);
}

TEST_F(ArchiveConverterTest, AnUnfinishedOrRefusedConversionFails)
{
    const std::string archive = PlainArchive(m_Plain, m_Nodes);
    const struct
    {
        const char* name;
        size_t fed;
        bool acceptHeader;
        bool acceptDirectory;
    } cases[] = {
        {"header only in part", 12, true, true},
        {"half of the data", archive.size() / 2, true, true},
        {"header refused", archive.size(), false, true},
        {"directory refused", archive.size(), true, false},
    };
    for (bool background : {false, true})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << " background " << background);
            OutputListener listener(m_Folder / "refused.tessaly3d", 2);
            listener.acceptHeader = c.acceptHeader;
            listener.acceptDirectory = c.acceptDirectory;
            ArchiveStorageConverter converter(&listener, background);
            const int fed = converter.FeedData(archive.data(), c.fed);
            if (!background)
            {
                EXPECT_EQ(fed, c.acceptHeader && c.acceptDirectory ? 1 : -1);
            }
            uint32_t checksum = 0;
            EXPECT_FALSE(converter.EndConversion(checksum));
        }
    }
}

TEST_F(ArchiveConverterTest, AnOutputThatCannotBeOpenedIsReported)
{
    LogCapture log;
    const std::string archive = WriteWithWriter(m_Plain, kLz4, 0x20000, m_Nodes);
    const std::string path = m_Folder / "missing-folder/out.tessaly3d";
    OutputListener listener(path, 2);
    ArchiveStorageConverter converter(&listener, false);
    converter.FeedData(archive.data(), archive.size());
    uint32_t checksum = 0;
    EXPECT_FALSE(converter.EndConversion(checksum));
    EXPECT_TRUE(log.Contains("Unable to open archive file for writing: '" + path + "'"));
}
