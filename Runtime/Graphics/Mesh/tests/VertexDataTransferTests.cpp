#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/VertexDataTransfer.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
// The vertex data as a field of its mesh.
struct StoredVertexData
{
    VertexData data;
    const NamedObject* owner = nullptr;

    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { data.Transfer(transfer, owner); }
};

Bytes WriteStored(StoredVertexData& value)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.Transfer(value, "Base");
    EXPECT_TRUE(transfer.CompleteWriting());
    return Bytes(bytes.begin(), bytes.end());
}

void StoredVertexDataTree(TypeTree& tree)
{
    StoredVertexData value;
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(value, "Base", kMetaCompactForm);
}

enum class ReadKind
{
    kPlain,
    kSwapping,
    kConverting,
};

// Answers the bytes the read consumed.
size_t ReadStored(StoredVertexData& value, const Bytes& bytes, ReadKind kind, bool bigEndian)
{
    dynamic_array<uint8_t> array = ToArray(bytes);
    MemoryCacheReader reader(array);
    switch (kind)
    {
    case ReadKind::kPlain:
    {
        ReadTransfer transfer(0, kMemBaseObject);
        transfer.GetCachedReader().InitRead(reader, 0, array.size());
        transfer.Transfer(value, "Base");
        return transfer.GetCachedReader().End();
    }
    case ReadKind::kSwapping:
    {
        ReadSwappedTransfer transfer(kTransferOptionReadSwapped, kMemBaseObject);
        transfer.GetCachedReader().InitRead(reader, 0, array.size());
        transfer.Transfer(value, "Base");
        return transfer.GetCachedReader().End();
    }
    case ReadKind::kConverting:
    {
        TypeTree tree;
        StoredVertexDataTree(tree);
        SafeReadTransfer transfer(bigEndian ? kTransferOptionReadSwapped : 0, kMemBaseObject);
        transfer.SetStoredType(tree);
        transfer.InitRead(reader, 0, array.size());
        transfer.Transfer(value, "Base");
        return transfer.End();
    }
    }
    return 0;
}

struct Entry
{
    uint8_t stream, offset, format, dimension;
};

// Stored vertex data: mask, count, the channel table, the block (its bytes 0, 1, 2, ...), padding.
Bytes StoredForm(bool bigEndian, uint32_t mask, uint32_t vertexCount, const std::vector<Entry>& entries,
                 uint32_t dataSize)
{
    StoredBytes b(bigEndian);
    b.U32(mask).U32(vertexCount).U32(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries)
        b.Value(e.stream, 1).Value(e.offset, 1).Value(e.format, 1).Value(e.dimension, 1);
    b.U32(dataSize);
    for (uint32_t i = 0; i < dataSize; i++)
        b.Value(i & 0xFF, 1);
    for (uint32_t i = dataSize; i % 4 != 0; i++)
        b.Value(0, 1);
    return b.Get();
}

// Three vertices: Float32 positions and UNorm8 colours in stream 0 (stride 16), Float16 uvs in stream 1
// at 48 (stride 4): 60 bytes.
const std::vector<Entry> kFixtureChannels = {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 4}, {1, 0, 1, 2},
                                             {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},  {0, 0, 0, 0}};

Bytes Fixture(bool bigEndian)
{
    return StoredForm(bigEndian, 13, 3, kFixtureChannels, 60);
}

void ExpectFixtureLayout(const VertexData& data)
{
    EXPECT_EQ(data.GetChannelMask(), 13u);
    EXPECT_EQ(data.GetVertexCount(), 3u);
    EXPECT_EQ(data.GetStream(0).stride, 16u);
    EXPECT_EQ(data.GetStream(1).offset, 48u);
    EXPECT_EQ(data.GetStream(1).stride, 4u);
    EXPECT_EQ(data.GetChannel(kVertexChannelTexCoord0).format, kVertexFormatFloat16);
    ASSERT_EQ(data.GetDataSize(), 60u);
    ASSERT_NE(data.GetDataPtr(), nullptr);
    for (uint32_t i = 0; i < 60; i++)
        ASSERT_EQ(data.GetDataPtr()[i], i) << i;
    for (uint32_t i = 60; i < 76; i++)
        ASSERT_EQ(data.GetDataPtr()[i], 0) << "spare byte " << i;
}

TEST(VertexDataTransfer, TheFixtureReadsAlikeInEveryReadAndBothByteOrdersAndWritesBackByteForByte)
{
    const Bytes little = Fixture(false);
    for (bool bigEndian : {false, true})
    {
        const Bytes bytes = Fixture(bigEndian);
        for (ReadKind kind : {ReadKind::kPlain, ReadKind::kSwapping, ReadKind::kConverting})
        {
            if ((kind == ReadKind::kPlain && bigEndian) || (kind == ReadKind::kSwapping && !bigEndian))
                continue;
            SCOPED_TRACE(testing::Message() << "big-endian " << bigEndian << ", read " << int(kind));
            StoredVertexData value;
            LogCapture log;
            EXPECT_EQ(ReadStored(value, bytes, kind, bigEndian), bytes.size());
            EXPECT_TRUE(log.Entries().empty());
            ExpectFixtureLayout(value.data);
            EXPECT_EQ(WriteStored(value), little);
        }
    }
}

TEST(VertexDataTransfer, TheTypeTreeHasTheFourFieldsAndTheChannelEntries)
{
    TypeTree tree;
    StoredVertexDataTree(tree);
    EXPECT_EQ(Dump(tree), R"(Base (VertexData) size=-1 index=0 flags=0x8001
  m_CurrentChannels (unsigned int) size=4 index=1 flags=0x1
  m_VertexCount (unsigned int) size=4 index=2 flags=0x1
  m_Channels (vector) size=-1 index=3 flags=0x1
    Array (Array) size=-1 index=4 array flags=0x1
      size (int) size=4 index=5 flags=0x1
      data (ChannelInfo) size=4 index=6 flags=0x1
        stream (UInt8) size=1 index=7 flags=0x1
        offset (UInt8) size=1 index=8 flags=0x1
        format (UInt8) size=1 index=9 flags=0x1
        dimension (UInt8) size=1 index=10 flags=0x1
  m_DataSize (TypelessData) size=-1 index=11 array flags=0x4001
    size (int) size=4 index=12 flags=0x1
    data (UInt8) size=1 index=13 flags=0x1
)");
}

// Older tables are brought to today's eight channels; the stored offsets are recomputed either way.
TEST(VertexDataTransfer, OlderChannelTablesBecomeTodaysLayout)
{
    const struct
    {
        const char* what;
        uint32_t mask;
        uint32_t vertexCount;
        std::vector<Entry> entries;
        uint32_t dataSize;
        uint32_t channels;
        std::vector<std::pair<int, Entry>> expected;
        const char* error;
    } cases[] = {
        {"no table: bit 5 was the tangents",
         0x23,
         2,
         {},
         80,
         0x83,
         {{kVertexChannelNormal, {0, 12, 0, 3}}, {kVertexChannelTangent, {0, 24, 0, 4}}},
         nullptr},
        {"six entries: uv2 and tangents move, byte colours get four components",
         0,
         1,
         {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 1}, {0, 16, 0, 2}, {0, 24, 0, 2}, {0, 99, 0, 4}},
         48,
         0x9D,
         {{kVertexChannelColor, {0, 12, 2, 4}},
          {kVertexChannelTexCoord1, {0, 24, 0, 2}},
          {kVertexChannelTangent, {0, 32, 0, 4}}},
         nullptr},
        {"eight entries with stale offsets",
         0,
         1,
         {{0, 7, 0, 3},
          {0, 0, 0, 0},
          {0, 0, 0, 0},
          {0, 0, 0, 0},
          {0, 0, 0, 0},
          {0, 0, 0, 0},
          {0, 0, 0, 0},
          {0, 3, 0, 4}},
         28,
         0x81,
         {{kVertexChannelPosition, {0, 0, 0, 3}}, {kVertexChannelTangent, {0, 12, 0, 4}}},
         nullptr},
        {"five entries",
         0xFF,
         1,
         {{0, 0, 0, 3}, {0, 0, 0, 3}, {0, 0, 2, 4}, {0, 0, 0, 2}, {0, 0, 0, 2}},
         0,
         0,
         {},
         "Unknown shader channel count"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (ReadKind kind : {ReadKind::kPlain, ReadKind::kConverting})
        {
            const Bytes bytes = StoredForm(false, c.mask, c.vertexCount, c.entries, c.dataSize);
            StoredVertexData value;
            LogCapture log;
            EXPECT_EQ(ReadStored(value, bytes, kind, false), bytes.size());
            EXPECT_EQ(log.Entries().size(), c.error != nullptr ? 1u : 0u);
            if (c.error != nullptr)
            {
                EXPECT_TRUE(log.Contains(c.error));
            }
            EXPECT_EQ(value.data.GetChannelMask(), c.channels);
            EXPECT_EQ(value.data.GetDataSize(), c.dataSize);
            for (const auto& [channel, e] : c.expected)
            {
                const ChannelInfo& info = value.data.GetChannel(channel);
                EXPECT_EQ(info.stream, e.stream) << channel;
                EXPECT_EQ(info.offset, e.offset) << channel;
                EXPECT_EQ(info.format, e.format) << channel;
                EXPECT_EQ(info.dimension, e.dimension) << channel;
            }
        }
    }
}

// Downloaded data must not index past the format table, overflow the strides or disagree with its own
// layout: each is refused naming the mesh, the read steps over the bytes and the data stays empty.
TEST(VertexDataTransfer, MalformedStoredDataIsRefusedAndLeavesTheDataEmpty)
{
    auto withEntry = [](int channel, Entry entry)
    {
        std::vector<Entry> entries = kFixtureChannels;
        entries[channel] = entry;
        return entries;
    };
    const struct
    {
        const char* what;
        uint32_t vertexCount;
        std::vector<Entry> entries;
        uint32_t dataSize;
        const char* reason;
    } cases[] = {
        {"format above 4", 3, withEntry(kVertexChannelNormal, {0, 0, 200, 3}), 60, "a channel format above 4"},
        {"dimension above 4", 3, withEntry(kVertexChannelTangent, {0, 0, 0, 255}), 60, "a channel dimension above 4"},
        {"stream above 3", 3, withEntry(kVertexChannelTexCoord1, {9, 0, 0, 2}), 60, "a channel stream above 3"},
        {"size below the layout's", 3, kFixtureChannels, 59, "its byte count is not its layout's"},
        {"size above the layout's", 3, kFixtureChannels, 64, "its byte count is not its layout's"},
        {"no bytes for the vertices", 3, kFixtureChannels, 0, "its byte count is not its layout's"},
        {"a vertex count whose layout wraps 32 bits", 0x10000001, kFixtureChannels, 16,
         "its byte count is not its layout's"},
    };
    Mesh* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetName("Crate");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (bool bigEndian : {false, true})
        {
            for (ReadKind kind : {bigEndian ? ReadKind::kSwapping : ReadKind::kPlain, ReadKind::kConverting})
            {
                const Bytes bytes = StoredForm(bigEndian, 13, c.vertexCount, c.entries, c.dataSize);
                StoredVertexData value;
                value.owner = mesh;
                ReadStored(value, Fixture(false), ReadKind::kPlain, false);
                ASSERT_NE(value.data.GetDataPtr(), nullptr);
                LogCapture log;
                EXPECT_EQ(ReadStored(value, bytes, kind, bigEndian), bytes.size());
                EXPECT_TRUE(log.Contains(std::string("The stored vertex data of mesh 'Crate' is refused: ") + c.reason))
                    << (log.Entries().empty() ? "" : log.Entries()[0].message);
                EXPECT_EQ(value.data.GetChannelMask(), 0u);
                EXPECT_EQ(value.data.GetVertexCount(), 0u);
                EXPECT_EQ(value.data.GetDataSize(), 0u);
                EXPECT_EQ(value.data.GetDataPtr(), nullptr);
            }
        }
    }
    Object::DestroyAndFree(mesh);
}

// Vertex data as stored without its block.
struct VertexDataWithoutBlock
{
    uint32_t mask = 0, count = 0;
    dynamic_array<ChannelInfo> channels{kMemTempAlloc};
    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(mask, "m_CurrentChannels");
        transfer.Transfer(count, "m_VertexCount");
        transfer.Transfer(channels, "m_Channels");
    }
};

// Vertex data stored before the block was a field keeps its layout without a block.
TEST(VertexDataTransfer, AConvertingReadWithoutStoredBytesKeepsTheLayoutWithoutABlock)
{
    TypeTree tree;
    {
        TypeTreeTransfer transfer(tree, 0);
        VertexDataWithoutBlock stored;
        transfer.Transfer(stored, "Base");
    }
    const Bytes full = StoredForm(false, 13, 3, kFixtureChannels, 0);
    const Bytes bytes(full.begin(), full.end() - 4);
    dynamic_array<uint8_t> array = ToArray(bytes);
    MemoryCacheReader reader(array);
    SafeReadTransfer transfer(0, kMemBaseObject);
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, array.size());
    StoredVertexData value;
    LogCapture log;
    transfer.Transfer(value, "Base");
    EXPECT_EQ(transfer.End(), bytes.size());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(value.data.GetChannelMask(), 13u);
    EXPECT_EQ(value.data.GetDataPtr(), nullptr);
    EXPECT_EQ(value.data.GetChannelPointer(kVertexChannelPosition, 0).pointer, nullptr);
}
} // namespace
