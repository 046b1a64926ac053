#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/tests/support/ArchiveTestSupport.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace archivetest;
using filesystemtest::WriteFileBytes;

namespace
{
constexpr uint16_t kLz4 = 2;
constexpr uint16_t kLzma = 1;
constexpr uint16_t kStreamed = 0x40;

class ArchiveReaderTest : public filesystemtest::FileSystemRootTest
{
protected:
    std::string Put(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_Folder / name;
        WriteFileBytes(path, bytes);
        return path;
    }

    // Two nodes over two blocks: plain LZ4 chunks of one pattern, the section stored plain.
    CurrentArchive TwoBlockArchive(const std::string& plain)
    {
        const std::string first = plain.substr(0, 70000);
        const std::string second = plain.substr(70000);
        CurrentArchive archive;
        const std::string a = Lz4Compress(first), b = Lz4Compress(second);
        std::vector<Node> nodes = {{0, 50000, 4, "CAB-one"}, {50000, plain.size() - 50000, 0, "CAB-one.stream"}};
        archive.blocksInfo = BlocksInfo(
            {{uint32_t(first.size()), uint32_t(a.size()), kLz4}, {uint32_t(second.size()), uint32_t(b.size()), kLz4}},
            &nodes);
        archive.data = a + b;
        return archive;
    }

    // Whole compressed blocks in a row are fetched with one read and decoded by two threads at once; a
    // stored block, a block another read left cached and the end of a cut file each break the row.
    void ReadRowsOfWholeBlocks()
    {
        const std::string plain = PatternBytes(6 * 20000, 21);
        const uint16_t flags[] = {kLz4, kLz4, kLzma, 0, kLz4, kLz4};
        CurrentArchive archive;
        std::vector<Block> blocks;
        for (size_t i = 0; i < std::size(flags); ++i)
        {
            const std::string part = plain.substr(i * 20000, 20000);
            const std::string packed = flags[i] == kLz4    ? Lz4Compress(part)
                                       : flags[i] == kLzma ? LzmaCompress(part)
                                                           : part;
            blocks.push_back({20000, uint32_t(packed.size()), flags[i]});
            archive.data += packed;
        }
        std::vector<Node> nodes = {{0, plain.size(), 0, "row"}};
        archive.blocksInfo = BlocksInfo(blocks, &nodes);
        const std::string full = archive.Build();

        OpenedReader reader(Put("row.tessaly3d", full));
        ASSERT_EQ(reader.result(), 0);
        EXPECT_EQ(reader.Read(0, uint32_t(plain.size())), plain);
        EXPECT_EQ(reader.Read(20000, 40000), plain.substr(20000, 40000)) << "an LZ4 and an LZMA block";
        EXPECT_EQ(reader.Read(10, 79990), plain.substr(10, 79990)) << "a partial first block, then whole ones";
        EXPECT_EQ(reader.Read(25000, 10), plain.substr(25000, 10));
        EXPECT_EQ(reader.Read(0, uint32_t(plain.size())), plain) << "with the second block cached";

        // Cut inside the last block: everything before it still reads, in one short read.
        OpenedReader cut(Put("rowcut.tessaly3d", full.substr(0, full.size() - 5)));
        ASSERT_EQ(cut.result(), 0);
        bool ok = false;
        EXPECT_EQ(cut.Read(0, uint32_t(plain.size()), &ok), plain.substr(0, 100000));
        EXPECT_TRUE(ok);

        // A corrupt block inside the row fails the read that takes it, wherever it is in the row (the
        // row's blocks are shared out between the calling thread and the reader's worker thread).
        struct Corrupt
        {
            size_t block;
            uint32_t offset;
            uint32_t size;
            const char* name;
        };
        const Corrupt corruptions[] = {
            {1, 0, 60000, "the second of blocks 0 to 2"},
            {2, 0, 60000, "the last of blocks 0 to 2"},
            {4, 80000, 40000, "the first of blocks 4 and 5"},
            {5, 80000, 40000, "the last of blocks 4 and 5"},
        };
        for (const Corrupt& c : corruptions)
        {
            size_t at = full.size() - archive.data.size();
            for (size_t i = 0; i < c.block; ++i)
                at += blocks[i].compressedSize;
            std::string corrupt = full;
            corrupt.replace(at, 4, std::string(4, char(0xF0)));
            OpenedReader bad(Put("rowbad.tessaly3d", corrupt));
            ASSERT_EQ(bad.result(), 0) << c.name;
            ok = true;
            EXPECT_TRUE(bad.Read(c.offset, c.size, &ok).empty()) << c.name;
            EXPECT_FALSE(ok) << c.name;
            const uint32_t before = uint32_t(c.block * 20000) - c.offset;
            if (before > 0)
            {
                EXPECT_EQ(bad.Read(c.offset, before), plain.substr(c.offset, before)) << c.name;
            }
        }
    }
};

TEST_F(ArchiveReaderTest, CurrentFormatReadsNodesAcrossCompressedBlocks)
{
    const std::string plain = PatternBytes(100000, 1);
    OpenedReader reader(Put("two.tessaly3d", TwoBlockArchive(plain).Build()));
    ASSERT_EQ(reader.result(), 0);
    ASSERT_TRUE(reader->IsDirectoryLoaded());
    ASSERT_EQ(reader->GetNodes().size(), 2u);
    EXPECT_EQ(reader->GetNodes()[1].path, "CAB-one.stream");
    EXPECT_EQ(reader->GetNodes()[0].flags, 4u);
    EXPECT_EQ(reader->GetUncompressedSize(), 100000u);
    EXPECT_EQ(reader->GetHeader().engineRevision, "5.6.7f1");

    EXPECT_EQ(reader.Read(0, 100000), plain);
    EXPECT_EQ(reader.Read(69990, 20), plain.substr(69990, 20)) << "a range across the block boundary";
    EXPECT_EQ(reader.Read(99990, 100), plain.substr(99990)) << "a range past the end stops at the end";
    bool ok = true;
    reader.Read(100000, 1, &ok);
    EXPECT_FALSE(ok) << "the offset of the total size is outside the stream";
}

TEST_F(ArchiveReaderTest, HeaderValidation)
{
    struct Case
    {
        const char* name;
        uint32_t version;
        uint32_t flags;
        int64_t uncompressedSize;
        int64_t totalSize;
        int expected;
        bool reported;
    };
    const Case cases[] = {
        {"version 0", 0, 0x40, -1, -1, 0, false},
        {"version 7", 7, 0x40, -1, -1, -1, true},
        {"uncompressed smaller than stored", 6, 0x40, 10, -1, -1, true},
        {"blocks info at end, total size 0", 6, 0xC0, -1, 0, -1, true},
    };
    const std::string plain = PatternBytes(100000, 2);
    for (const Case& c : cases)
    {
        CurrentArchive archive = TwoBlockArchive(plain);
        archive.formatVersion = c.version;
        archive.flags = c.flags;
        archive.uncompressedBlocksInfoSize = c.uncompressedSize;
        archive.totalSize = c.totalSize;
        LogCapture log;
        OpenedReader reader(Put("case.tessaly3d", archive.Build()));
        EXPECT_EQ(reader.result(), c.expected) << c.name;
        EXPECT_EQ(log.Contains("Unable to read header from archive file"), c.reported) << c.name;
    }
}

TEST_F(ArchiveReaderTest, BlocksInfoAtTheEndAndWithoutDirectory)
{
    const std::string plain = PatternBytes(100000, 3);
    CurrentArchive atEnd = TwoBlockArchive(plain);
    atEnd.flags = 0xC0;
    OpenedReader end(Put("end.tessaly3d", atEnd.Build()));
    ASSERT_EQ(end.result(), 0);
    EXPECT_EQ(end.Read(0, 100000), plain);

    CurrentArchive bare = TwoBlockArchive(plain);
    bare.flags = 0;
    bare.blocksInfo = bare.blocksInfo.substr(0, 16 + 4 + 2 * 10);
    OpenedReader noDirectory(Put("bare.tessaly3d", bare.Build()));
    ASSERT_EQ(noDirectory.result(), 0);
    EXPECT_TRUE(noDirectory->IsDirectoryLoaded());
    EXPECT_TRUE(noDirectory->GetNodes().empty());
    EXPECT_EQ(noDirectory.Read(0, 10), plain.substr(0, 10));
}

TEST_F(ArchiveReaderTest, CompressedBlocksInfoMustDecodeToItsStatedSize)
{
    const std::string plain = PatternBytes(100000, 4);
    CurrentArchive archive = TwoBlockArchive(plain);
    archive.flags = 0x40 | kLz4;
    archive.storedBlocksInfo = Lz4Compress(archive.blocksInfo);
    OpenedReader good(Put("packed.tessaly3d", archive.Build()));
    ASSERT_EQ(good.result(), 0);
    EXPECT_EQ(good.Read(60000, 20000), plain.substr(60000, 20000));

    archive.uncompressedBlocksInfoSize = int64_t(archive.blocksInfo.size()) + 1;
    LogCapture log;
    OpenedReader bad(Put("wrong.tessaly3d", archive.Build()));
    EXPECT_EQ(bad.result(), 1);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(ArchiveReaderTest, BlockTypesAndStoredBlocks)
{
    const std::string plain = PatternBytes(3000, 5);
    struct Case
    {
        const char* name;
        std::string stored;
        uint16_t flags;
        bool readable;
    };
    const Case cases[] = {
        {"plain", plain, 0, true},
        {"plain streamed", plain, kStreamed, true},
        {"LZ4 with equal sizes is stored", plain, kLz4, true},
        {"LZ4 variant number", Lz4Compress(plain), 3, true},
        {"LZMA", LzmaCompress(plain), kLzma, true},
        {"LZMA streamed", LzmaCompress(plain), kLzma | kStreamed, true},
        {"LZ4 streamed has no stream form", Lz4Compress(plain), kLz4 | kStreamed, false},
        {"unsupported type", Lz4Compress(plain), 4, false},
    };
    for (const Case& c : cases)
    {
        CurrentArchive archive;
        std::vector<Node> nodes = {{0, plain.size(), 0, "node"}};
        archive.blocksInfo = BlocksInfo({{uint32_t(plain.size()), uint32_t(c.stored.size()), c.flags}}, &nodes);
        archive.data = c.stored;
        OpenedReader reader(Put("types.tessaly3d", archive.Build()));
        ASSERT_EQ(reader.result(), 0) << c.name;
        LogCapture log;
        const std::string read = reader.Read(100, 2000);
        EXPECT_EQ(read, c.readable ? plain.substr(100, 2000) : std::string()) << c.name;
        EXPECT_EQ(log.Contains("Decompressing this format (4) is not supported on this platform."), c.flags == 4)
            << c.name;
    }
}

TEST_F(ArchiveReaderTest, StreamedLzmaBlockReadsInAnyOrder)
{
    const std::string plain = PatternBytes(300000, 6);
    const std::string packed = LzmaCompress(plain);
    CurrentArchive archive;
    std::vector<Node> nodes = {{0, plain.size(), 0, "big"}};
    archive.blocksInfo = BlocksInfo({{uint32_t(plain.size()), uint32_t(packed.size()), kLzma | kStreamed}}, &nodes);
    archive.data = packed;
    OpenedReader reader(Put("stream.tessaly3d", archive.Build()));
    ASSERT_EQ(reader.result(), 0);
    EXPECT_TRUE(reader->HasStreamedCompressedBlocks());
    EXPECT_EQ(reader.Read(200000, 70000), plain.substr(200000, 70000)) << "forward past several windows";
    EXPECT_EQ(reader.Read(1000, 5), plain.substr(1000, 5)) << "backwards restarts the stream";
    EXPECT_EQ(reader.Read(65530, 20), plain.substr(65530, 20)) << "across a window edge";
    EXPECT_EQ(reader.Read(0, 300000), plain);
}

TEST_F(ArchiveReaderTest, StreamedLzmaDictionaryIsBoundedByTheBlockSize)
{
    // A small block whose header claims the largest accepted dictionary, 64 MiB.
    const std::string plain = PatternBytes(20000, 11);
    std::string packed = LzmaCompress(plain);
    const uint32_t claimed = 64u << 20;
    for (int i = 0; i < 4; i++)
        packed[1 + i] = char(claimed >> (8 * i));
    CurrentArchive archive;
    std::vector<Node> nodes = {{0, plain.size(), 0, "small"}};
    archive.blocksInfo = BlocksInfo({{uint32_t(plain.size()), uint32_t(packed.size()), kLzma | kStreamed}}, &nodes);
    archive.data = packed;
    OpenedReader reader(Put("dictionary.tessaly3d", archive.Build()));
    ASSERT_EQ(reader.result(), 0);

    BaseAllocator* fileAllocator = AllocatorRegistryInstance().GetAllocator(kMemFile);
    const size_t before = fileAllocator->GetUsedBytes();
    EXPECT_EQ(reader.Read(0, 10000), plain.substr(0, 10000));
    // The stream stays open in the reader's cache for the next read.
    const size_t during = fileAllocator->GetUsedBytes();
    EXPECT_LT(during - std::min(during, before), size_t(1) << 20);
    EXPECT_EQ(reader.Read(10000, 10000), plain.substr(10000));
}

TEST_F(ArchiveReaderTest, StreamedLzmaBlockClaimingMoreThanItsBytesCanHoldIsRefused)
{
    // A few kilobytes of stream whose block size and header both claim 64 MiB: a stream begun on that
    // claim holds a dictionary of 64 MiB, on every restart too.
    const std::string plain = PatternBytes(20000, 17);
    const uint32_t claimed = 64u << 20;
    auto claimDictionary = [&](std::string packed)
    {
        for (int i = 0; i < 4; i++)
            packed[1 + i] = char(claimed >> (8 * i));
        return packed;
    };
    const std::string packed = claimDictionary(LzmaCompress(plain));
    const std::string packedWithLength = claimDictionary(LzmaCompressWithLength(plain));
    CurrentArchive current;
    std::vector<Node> nodes = {{0, plain.size(), 0, "claim"}};
    current.blocksInfo = BlocksInfo({{claimed, uint32_t(packed.size()), kLzma | kStreamed}}, &nodes);
    current.data = packed;
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"current format", current.Build()},
        {"legacy web stream",
         LegacyArchive("TessalyWeb", uint32_t(packedWithLength.size()), claimed, packedWithLength)},
    };
    BaseAllocator* fileAllocator = AllocatorRegistryInstance().GetAllocator(kMemFile);
    for (const Case& c : cases)
    {
        OpenedReader reader(Put("claim.tessaly3d", c.bytes));
        ASSERT_EQ(reader.result(), 0) << c.name;
        const size_t before = fileAllocator->GetUsedBytes();
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            bool ok = true;
            EXPECT_TRUE(reader.Read(0, 10000, &ok).empty()) << c.name;
            EXPECT_FALSE(ok) << c.name;
            const size_t after = fileAllocator->GetUsedBytes();
            EXPECT_LT(after - std::min(after, before), size_t(1) << 20) << c.name;
        }
    }
}

TEST_F(ArchiveReaderTest, StreamedLzmaBlockClaimingBytesTheFileLacksGetsNoDictionary)
{
    // A block that claims 256 KiB of stream, and so a plausible 64 MiB of output, in a file that holds
    // a few hundred bytes of it: the dictionary waits for bytes that never come.
    const std::string plain = PatternBytes(2000, 23);
    std::string packed = LzmaCompress(plain);
    const uint32_t claimed = 64u << 20;
    for (int i = 0; i < 4; i++)
        packed[1 + i] = char(claimed >> (8 * i));
    CurrentArchive archive;
    std::vector<Node> nodes = {{0, plain.size(), 0, "claim"}};
    archive.blocksInfo = BlocksInfo({{claimed, 262144, kLzma | kStreamed}}, &nodes);
    archive.data = packed;
    OpenedReader reader(Put("short-claim.tessaly3d", archive.Build()));
    ASSERT_EQ(reader.result(), 0);

    BaseAllocator* fileAllocator = AllocatorRegistryInstance().GetAllocator(kMemFile);
    const size_t before = fileAllocator->GetUsedBytes();
    // Read as a file cut short reads: nothing, and no error.
    EXPECT_TRUE(reader.Read(0, 1000).empty());
    const size_t after = fileAllocator->GetUsedBytes();
    EXPECT_LT(after - std::min(after, before), size_t(1) << 20);
}

TEST_F(ArchiveReaderTest, ConcurrentReadersShareDecodedBlocks)
{
    const std::string plain = PatternBytes(100000, 7);
    OpenedReader reader(Put("shared.tessaly3d", TwoBlockArchive(plain).Build()));
    ASSERT_EQ(reader.result(), 0);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
    {
        // Odd threads take whole blocks, which skip the cache, while the others read inside them.
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 200; ++i)
                {
                    const bool whole = t % 2 == 1;
                    const uint64_t offset = whole ? (i % 2) * 70000 : uint64_t((t * 7919 + i * 104729) % 99000);
                    const uint32_t size = whole ? (i % 2 == 0 ? 70000 : 30000) : 1000;
                    if (reader.Read(offset, size) != plain.substr(offset, size))
                        mismatches++;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST_F(ArchiveReaderTest, ACorruptBlockFailsWholeAndPartialReads)
{
    const std::string plain = PatternBytes(100000, 9);
    CurrentArchive archive = TwoBlockArchive(plain);
    // The second block's first token asks for more literals than the block holds.
    const size_t firstSize = Lz4Compress(plain.substr(0, 70000)).size();
    archive.data.replace(firstSize, std::string::npos, std::string(archive.data.size() - firstSize, char(0xF0)));
    OpenedReader reader(Put("corrupt.tessaly3d", archive.Build()));
    ASSERT_EQ(reader.result(), 0);
    struct Case
    {
        uint64_t offset;
        uint32_t size;
        const char* name;
    };
    const Case cases[] = {
        {70000, 30000, "the whole block"},
        {0, 100000, "both blocks, the first of them sound"},
        {80000, 100, "inside the block"},
        {70000, 30000, "the whole block again, after a cached attempt"},
    };
    for (const Case& c : cases)
    {
        bool ok = true;
        EXPECT_EQ(reader.Read(c.offset, c.size, &ok).size(), 0u) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    EXPECT_EQ(reader.Read(0, 70000), plain.substr(0, 70000)) << "the sound block still reads";
}

TEST_F(ArchiveReaderTest, TruncatedFileGivesShortReads)
{
    const std::string plain = PatternBytes(100000, 8);
    const std::string full = TwoBlockArchive(plain).Build();
    // Blocks info sits before the data, so cutting the end loses only the second block.
    OpenedReader reader(Put("cut.tessaly3d", full.substr(0, full.size() - 100)));
    ASSERT_EQ(reader.result(), 0);
    LogCapture log;
    bool ok = false;
    EXPECT_EQ(reader.Read(0, 100000, &ok), plain.substr(0, 70000));
    EXPECT_TRUE(ok);
    EXPECT_EQ(log.Entries().size(), 0u);

    OpenedReader header(Put("header.tessaly3d", full.substr(0, 30)));
    EXPECT_EQ(header.result(), 1);
}

TEST_F(ArchiveReaderTest, ReadsOverManyWholeBlocksMatchEveryKindAndCut)
{
    ReadRowsOfWholeBlocks();
}

// Where the reading thread may run on one processor only, every block of a row decodes on it.
TEST_F(ArchiveReaderTest, RowsOfWholeBlocksReadAloneOnOneProcessor)
{
    const OneProcessor one;
    ReadRowsOfWholeBlocks();
}

// Rows longer than one run, read back to back in pieces and whole: each read may start while the
// worker still finishes a block of the read before, which that read took over.
TEST_F(ArchiveReaderTest, LongRowsReadBackToBackMatchThePlainBytes)
{
    constexpr uint32_t kBlock = 4096;
    constexpr size_t kBlocks = 150;
    const std::string plain = PatternBytes(kBlock * kBlocks, 23);
    CurrentArchive archive;
    std::vector<Block> blocks;
    for (size_t i = 0; i < kBlocks; ++i)
    {
        const std::string packed = Lz4Compress(plain.substr(i * kBlock, kBlock));
        blocks.push_back({kBlock, uint32_t(packed.size()), kLz4});
        archive.data += packed;
    }
    std::vector<Node> nodes = {{0, plain.size(), 0, "long"}};
    archive.blocksInfo = BlocksInfo(blocks, &nodes);
    OpenedReader reader(Put("long.tessaly3d", archive.Build()));
    ASSERT_EQ(reader.result(), 0);
    for (int pass = 0; pass < 20; ++pass)
    {
        const uint32_t piece = kBlock * (pass % 2 == 0 ? 8 : 3);
        for (uint32_t offset = 0; offset < plain.size(); offset += piece)
        {
            const uint32_t size = std::min<uint32_t>(piece, uint32_t(plain.size()) - offset);
            ASSERT_EQ(reader.Read(offset, size), plain.substr(offset, size)) << pass << " at " << offset;
        }
        ASSERT_EQ(reader.Read(0, uint32_t(plain.size())), plain) << pass;
    }
}

TEST_F(ArchiveReaderTest, HostileTablesAreRefusedWithoutLargeAllocations)
{
    const std::string plain = PatternBytes(1000, 9);
    const std::string packed = Lz4Compress(plain);
    std::vector<Node> node = {{0, plain.size(), 0, "node"}};
    struct Case
    {
        const char* name;
        std::string blocksInfo;
        int expected;
    };
    const Case cases[] = {
        {"block count far beyond the section", Bytes().Raw(std::string(16, '\0')).U32(0xFFFFFFF0u).Data(), 1},
        {"node count far beyond the section",
         Bytes()
             .Raw(BlocksInfo({{uint32_t(plain.size()), uint32_t(packed.size()), kLz4}}, nullptr))
             .U32(0x7FFFFFFFu)
             .Data(),
         1},
        {"unterminated node path",
         BlocksInfo({{uint32_t(plain.size()), uint32_t(packed.size()), kLz4}}, &node).substr(0, 57), 1},
    };
    for (const Case& c : cases)
    {
        CurrentArchive archive;
        archive.blocksInfo = c.blocksInfo;
        archive.data = packed;
        OpenedReader reader(Put("hostile.tessaly3d", archive.Build()));
        EXPECT_EQ(reader.result(), c.expected) << c.name;
    }

    // A block that claims 4 GiB from a few bytes fails to read instead of allocating it.
    CurrentArchive bomb;
    std::vector<Node> whole = {{0, 0xFFFFFFF0u, 0, "bomb"}};
    bomb.blocksInfo = BlocksInfo({{0xFFFFFFF0u, uint32_t(packed.size()), kLz4}}, &whole);
    bomb.data = packed;
    OpenedReader reader(Put("bomb.tessaly3d", bomb.Build()));
    ASSERT_EQ(reader.result(), 0);
    bool ok = true;
    EXPECT_TRUE(reader.Read(0, 100, &ok).empty());
    EXPECT_FALSE(ok);
}

TEST_F(ArchiveReaderTest, NodesMustStayInsideTheArchiveAndItsStream)
{
    const std::string plain = PatternBytes(1000, 10);
    const struct
    {
        Node node;
        bool accepted;
    } cases[] = {
        {{0, 1000, 0, "a/b/c.assets"}, true},
        {{0, 10, 0, "a..b/..c"}, true},
        {{0, 10, 0, "../outside"}, false},
        {{0, 10, 0, "a/../../outside"}, false},
        {{0, 10, 0, "a\\..\\..\\outside"}, false},
        {{0, 10, 0, "/etc/passwd"}, false},
        {{0, 1001, 0, "longer than the stream"}, false},
        {{~0ull - 5, 10, 0, "wrapping range"}, false},
    };
    for (const auto& c : cases)
    {
        CurrentArchive archive;
        std::vector<Node> nodes = {c.node};
        archive.blocksInfo = BlocksInfo({{1000, 1000, 0}}, &nodes);
        archive.data = plain;
        LogCapture log;
        OpenedReader reader(Put("paths.tessaly3d", archive.Build()));
        EXPECT_EQ(reader.result(), c.accepted ? 0 : -1) << c.node.path;
    }
}

TEST_F(ArchiveReaderTest, RawArchiveDirectoryAndNodeKinds)
{
    const struct
    {
        const char* path;
        uint32_t flags;
    } kinds[] = {
        {"level0", 4},      {"shared.assets", 4}, {"x.sharedAssets", 4}, {"folder.d/noext", 4},
        {"clip.stream", 0}, {"upper.Assets", 0},  {"x.SHAREDASSETS", 0},
    };
    std::vector<Node> nodes;
    for (const auto& kind : kinds)
        nodes.push_back({0, 0, 0, kind.path});
    const std::string directoryProbe = LegacyDirectory(nodes);
    const std::string content = "raw node content";
    for (Node& node : nodes)
    {
        node.offset = directoryProbe.size();
        node.size = content.size();
    }
    const std::string stream = LegacyDirectory(nodes) + content;
    OpenedReader reader(
        Put("old.raw", LegacyArchive("TessalyRaw", uint32_t(stream.size()), uint32_t(stream.size()), stream)));
    ASSERT_EQ(reader.result(), 0);
    ASSERT_TRUE(reader->IsDirectoryLoaded());
    ASSERT_EQ(reader->GetNodes().size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(reader->GetNodes()[i].flags, kinds[i].flags) << kinds[i].path;
    EXPECT_EQ(reader.Read(reader->GetNodes()[0].offset, uint32_t(content.size())), content);
    EXPECT_EQ(reader->GetHeader().signature, "TessalyRaw");
    EXPECT_EQ(reader->GetHeader().engineVersion, "2.x.x");
}

TEST_F(ArchiveReaderTest, WebArchiveDirectoryArrivesWithTheFirstRead)
{
    const std::string content = PatternBytes(150000, 11);
    std::vector<Node> nodes = {{0, content.size(), 0, "CAB-web"}};
    nodes[0].offset = LegacyDirectory(nodes).size();
    const std::string stream = LegacyDirectory(nodes) + content;
    const std::string packed = LzmaCompressWithLength(stream);
    OpenedReader reader(
        Put("old.web", LegacyArchive("TessalyWeb", uint32_t(packed.size()), uint32_t(stream.size()), packed)));
    ASSERT_EQ(reader.result(), 0);
    EXPECT_FALSE(reader->IsDirectoryLoaded());
    EXPECT_EQ(reader->GetBlocks()[0].compressedSize, packed.size() - 8) << "the stored length is skipped";

    EXPECT_EQ(reader.Read(0, 4), stream.substr(0, 4));
    EXPECT_FALSE(reader->IsDirectoryLoaded()) << "four bytes hold only the count";
    EXPECT_EQ(reader.Read(4, 60), stream.substr(4, 60));
    ASSERT_TRUE(reader->IsDirectoryLoaded());
    ASSERT_EQ(reader->GetNodes().size(), 1u);
    EXPECT_EQ(reader->GetNodes()[0].flags, 4u);
    EXPECT_EQ(reader.Read(nodes[0].offset + 140000, 10000), content.substr(140000, 10000));
}

TEST_F(ArchiveReaderTest, WebBlocksOfEightBytesOrLessKeepTheirSize)
{
    for (const uint32_t size : {8u, 9u, 30u})
    {
        OpenedReader reader(Put("tiny.web", LegacyArchive("TessalyWeb", size, 100, std::string(size, '\0'))));
        ASSERT_EQ(reader.result(), 0);
        EXPECT_EQ(reader->GetBlocks()[0].compressedSize, size > 8 ? size - 8 : size) << size;
    }
}

TEST_F(ArchiveReaderTest, WebArchiveOfVersionSixIsTheCurrentFormat)
{
    const std::string plain = PatternBytes(100000, 12);
    std::string bytes = TwoBlockArchive(plain).Build();
    // "TessalyWeb" is one byte longer, and its header size counts one byte more again.
    bytes.replace(0, 10, std::string("TessalyWeb\0", 11));
    const uint32_t flags = 0x140;
    const size_t flagsAt = 11 + 4 + 6 + 8 + 8 + 4 + 4;
    for (int i = 0; i < 4; ++i)
        bytes[flagsAt + i] = char(flags >> (24 - 8 * i));
    bytes.insert(flagsAt + 4, 1, '\0');
    OpenedReader reader(Put("web6.tessaly3d", bytes));
    ASSERT_EQ(reader.result(), 0);
    EXPECT_EQ(reader->GetHeader().signature, "TessalyFS");
    EXPECT_EQ(reader.Read(0, 100000), plain);
}

TEST_F(ArchiveReaderTest, Version5ArchiveLayout)
{
    const std::string first = PatternBytes(5000, 13);
    const std::string second = PatternBytes(7000, 14);
    const std::string packed = Lz4Compress(second);
    auto build = [&](uint32_t version)
    {
        Bytes body;
        body.U32(version).Str("5.x.x").Str("5.0.0f4").Raw(std::string(16, '\0')).U32(0).U32(0);
        const uint32_t directoryOffset = uint32_t(body.Size() + 4);
        body.U32(directoryOffset);
        Bytes directory;
        directory.U32(2).U64(0).U64(5000).U32(4).Str("CAB-v5").U64(5000).U64(7000).U32(0).Str("CAB-v5.stream");
        directory.U32(2).U64(0).U64(5000).U64(12000);
        directory.U64(0).U32(0).U32(0).U64(5000).U32(2).U32(0).U64(5000 + packed.size()).U32(0).U32(0);
        const uint64_t headerOffset = 15 + 8;
        const uint32_t dataOffset = uint32_t(headerOffset + body.Size() + 4 + directory.Size());
        Bytes file;
        file.Str("TessalyArchive")
            .U64(headerOffset)
            .Raw(body.Data())
            .U32(dataOffset)
            .Raw(directory.Data())
            .Raw(first)
            .Raw(packed);
        return file.Data();
    };
    OpenedReader reader(Put("v5.tessaly3d", build(5)));
    ASSERT_EQ(reader.result(), 0);
    ASSERT_EQ(reader->GetNodes().size(), 2u);
    EXPECT_EQ(reader->GetNodes()[1].path, "CAB-v5.stream");
    ASSERT_EQ(reader->GetBlocks().size(), 2u);
    EXPECT_EQ(reader->GetBlocks()[1].flags, kLz4);
    EXPECT_EQ(reader.Read(4990, 20), first.substr(4990) + second.substr(0, 10));
    EXPECT_EQ(reader.Read(5000, 7000), second);

    LogCapture log;
    OpenedReader wrong(Put("v4.tessaly3d", build(4)));
    EXPECT_EQ(wrong.result(), -1);
}

TEST_F(ArchiveReaderTest, UnknownSignatureAndMissingFile)
{
    LogCapture log;
    OpenedReader unknown(Put("zip.tessaly3d", std::string("PK\3\4 not an archive", 20)));
    EXPECT_EQ(unknown.result(), -1);
    EXPECT_TRUE(log.Contains("Unable to read header from archive file"));
    OpenedReader missing(m_Folder / "missing.tessaly3d");
    EXPECT_EQ(missing.result(), -1);
    EXPECT_TRUE(log.Contains("Unable to open archive file"));
}

TEST_F(ArchiveReaderTest, ArchiveInsideALargerFile)
{
    const std::string plain = PatternBytes(100000, 15);
    OpenedReader reader(Put("embedded.bin", std::string(777, 'x') + TwoBlockArchive(plain).Build()), 777);
    ASSERT_EQ(reader.result(), 0);
    EXPECT_EQ(reader.Read(30000, 50000), plain.substr(30000, 50000));
}
} // namespace

namespace
{
TEST_F(ArchiveReaderTest, ReadsSeeBytesThatArriveLater)
{
    const std::string plain = PatternBytes(100000, 16);
    for (const uint16_t flags : {uint16_t(kLz4), uint16_t(kLzma | kStreamed)})
    {
        const std::string packed = flags == kLz4 ? Lz4Compress(plain) : LzmaCompress(plain);
        CurrentArchive archive;
        std::vector<Node> nodes = {{0, plain.size(), 0, "later"}};
        archive.blocksInfo = BlocksInfo({{uint32_t(plain.size()), uint32_t(packed.size()), flags}}, &nodes);
        archive.data = packed;
        const std::string full = archive.Build();
        const size_t headerAndSection = full.size() - packed.size();
        // As a download delivers it: the data's first three bytes, not even the LZMA header.
        const std::string path = Put("later.tessaly3d", full.substr(0, headerAndSection + 3));
        OpenedReader reader(path);
        ASSERT_EQ(reader.result(), 0);
        bool ok = false;
        EXPECT_TRUE(reader.Read(0, 1000, &ok).empty()) << flags;
        EXPECT_TRUE(ok) << flags;
        WriteFileBytes(path, full);
        EXPECT_EQ(reader.Read(0, 100000), plain) << flags;
    }
}
} // namespace

namespace
{
TEST_F(ArchiveReaderTest, LegacyArchiveWhoseDataIsMissingIsShort)
{
    OpenedReader reader(Put("empty.raw", LegacyArchive("TessalyRaw", 10, 10, "")));
    EXPECT_EQ(reader.result(), 1);
}
} // namespace
