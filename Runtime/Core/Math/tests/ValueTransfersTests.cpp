#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/ValueTransfers.h"
#include "Runtime/Core/Math/Vector2.h"

namespace valuetransferstests
{
using Bytes = std::vector<std::uint8_t>;

Bytes FloatBytes(std::initializer_list<float> values, bool bigEndian)
{
    Bytes bytes;
    for (float value : values)
    {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        if (bigEndian)
            bits = __builtin_bswap32(bits);
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&bits);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

// Type-tree builder that keeps every node it was given, in order; the node open before the routine
// runs stands for the field the caller opened.
class FakeTypeTree
{
public:
    struct FakeNode
    {
        std::string name;
        std::string type;
        std::uint32_t m_MetaFlag = 0;
        int m_ByteSize = -1;
        int version = 1;
        std::size_t depth = 0;
        const void* field = nullptr;
    };

    struct Cursor
    {
        FakeTypeTree* tree;
        FakeNode& Node() const { return tree->m_Nodes[tree->m_Open.back()]; }
    };

    explicit FakeTypeTree(std::uint32_t fieldMetaFlag)
    {
        m_Nodes.push_back({"field", "Field", fieldMetaFlag});
        m_Open.push_back(0);
    }

    void OpenField(const char* name, const char* type, void* field, std::uint32_t metaFlags)
    {
        m_Nodes.push_back({name, type, metaFlags, -1, 1, m_Open.size(), field});
        m_Open.push_back(m_Nodes.size() - 1);
    }
    void CloseField() { m_Open.pop_back(); }
    void SetFieldVersion(int version) { Cursor{this}.Node().version = version; }
    Cursor GetCursor() { return {this}; }

    std::deque<FakeNode> m_Nodes;
    std::vector<std::size_t> m_Open;
};

// Cached reader over a stream cut into blocks of a chosen size.
class FakeCacheReader
{
public:
    FakeCacheReader(Bytes bytes, std::size_t blockSize) : m_Bytes(std::move(bytes)), m_BlockSize(blockSize)
    {
        MoveTo(0);
    }

    void ReadSlow(void* destination, std::size_t count)
    {
        ++m_SlowReads;
        auto* out = static_cast<std::uint8_t*>(destination);
        const std::size_t offset = m_ReadPosition - m_Bytes.data();
        for (std::size_t i = 0; i < count; ++i)
            out[i] = offset + i < m_Bytes.size() ? m_Bytes[offset + i] : 0;
        MoveTo(std::min(offset + count, m_Bytes.size()));
    }

    const std::uint8_t* m_ReadPosition = nullptr;
    const std::uint8_t* m_BlockEnd = nullptr;
    int m_SlowReads = 0;

private:
    void MoveTo(std::size_t offset)
    {
        const std::size_t blockStart = offset / m_BlockSize * m_BlockSize;
        m_ReadPosition = m_Bytes.data() + offset;
        m_BlockEnd = m_Bytes.data() + std::min(blockStart + m_BlockSize, m_Bytes.size());
    }

    Bytes m_Bytes;
    std::size_t m_BlockSize;
};

// Cached writer over blocks of a chosen size; after a slow write it always continues in a new block.
class FakeCacheWriter
{
public:
    explicit FakeCacheWriter(std::size_t blockSize) : m_BlockSize(blockSize) { NextBlock(); }

    void WriteSlow(const void* data, std::size_t length)
    {
        const auto* in = static_cast<const std::uint8_t*>(data);
        std::size_t fit = std::min<std::size_t>(length, m_BlockEnd - m_WritePosition);
        std::memcpy(m_WritePosition, in, fit);
        m_WritePosition += fit;
        while (true)
        {
            NextBlock();
            const std::size_t part = std::min(length - fit, m_BlockSize);
            std::memcpy(m_WritePosition, in + fit, part);
            m_WritePosition += part;
            fit += part;
            if (fit == length)
                break;
        }
    }

    Bytes Stream() const
    {
        Bytes stream;
        for (std::size_t i = 0; i < m_Blocks.size(); ++i)
        {
            const std::size_t used = i + 1 < m_Blocks.size() ? m_Used[i] : m_WritePosition - m_Blocks[i].data();
            stream.insert(stream.end(), m_Blocks[i].begin(), m_Blocks[i].begin() + used);
        }
        return stream;
    }

    std::uint8_t* m_WritePosition = nullptr;
    std::uint8_t* m_BlockEnd = nullptr;

private:
    void NextBlock()
    {
        if (!m_Blocks.empty())
            m_Used.push_back(m_WritePosition - m_Blocks.back().data());
        m_Blocks.emplace_back(m_BlockSize);
        m_WritePosition = m_Blocks.back().data();
        m_BlockEnd = m_WritePosition + m_BlockSize;
    }

    std::size_t m_BlockSize;
    std::deque<Bytes> m_Blocks;
    std::vector<std::size_t> m_Used;
};

// Converting reader over a flat table of stored fields; logs every call it receives.
class FakeSafeRead
{
public:
    using Conversion = SafeReadConversion<FakeSafeRead>;

    struct CachedReader
    {
        const Bytes* bytes;
        void ReadFloatAt(float& value, std::int64_t position) const
        {
            std::memcpy(&value, bytes->data() + position, sizeof(value));
        }
    };

    explicit FakeSafeRead(std::uint32_t options) : m_Options(options) {}

    bool Swapped() const { return (m_Options & kTransferOptionReadSwapped) != 0; }

    void StoreFloat(const std::string& name, float value)
    {
        Store(name, "float", FloatBytes({value}, Swapped()), nullptr);
    }
    void Store(const std::string& name, const std::string& type, const Bytes& bytes, Conversion conversion)
    {
        m_Fields[name] = {type, static_cast<std::int64_t>(m_Bytes.size()), conversion};
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    }

    int OpenField(const char* name, const char* type, Conversion& conversion, bool complex)
    {
        m_Log.push_back(std::string("open ") + name + " " + type + (complex ? " complex" : ""));
        const auto it = m_Fields.find(name);
        if (it == m_Fields.end())
            return 0;
        m_Position = it->second.position;
        if (it->second.type == type)
            return 1;
        conversion = it->second.conversion;
        return -1;
    }
    void CloseField() { m_Log.push_back("close"); }
    void SetFieldVersion(int version) { m_Log.push_back("version " + std::to_string(version)); }
    std::uint32_t GetOptions() const { return m_Options; }
    std::int64_t GetPosition() const { return m_Position; }
    CachedReader GetCachedReader() const { return {&m_Bytes}; }

    std::int32_t Int32At(std::int64_t offset) const
    {
        std::int32_t value;
        std::memcpy(&value, m_Bytes.data() + m_Position + offset, sizeof(value));
        return value;
    }

    std::vector<std::string> m_Log;

private:
    struct Stored
    {
        std::string type;
        std::int64_t position;
        Conversion conversion;
    };

    std::uint32_t m_Options;
    std::int64_t m_Position = 0;
    std::map<std::string, Stored> m_Fields;
    Bytes m_Bytes;
};

Bytes Int32Bytes(std::initializer_list<std::int32_t> values)
{
    Bytes bytes;
    for (std::int32_t value : values)
    {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

void IntToFloat(void* field, FakeSafeRead& transfer)
{
    transfer.m_Log.push_back("convert");
    *static_cast<float*>(field) = static_cast<float>(transfer.Int32At(0));
}

void IntPairToVector2(void* field, FakeSafeRead& transfer)
{
    transfer.m_Log.push_back("convert");
    *static_cast<Vector2f*>(field) =
        Vector2f(static_cast<float>(transfer.Int32At(0)), static_cast<float>(transfer.Int32At(4)));
}

static_assert(SafeReadTransferLike<FakeSafeRead>);
static_assert(BlockCacheReaderLike<FakeCacheReader>);
static_assert(BlockCacheWriterLike<FakeCacheWriter>);
static_assert(TypeTreeTransferLike<FakeTypeTree>);

using Log = std::vector<std::string>;

TEST(ColorRGBATransfer, ConvertingReadOfOneComponent)
{
    struct Case
    {
        const char* what;
        std::uint32_t options;
        void (*store)(FakeSafeRead&);
        float expected;
        Log log;
    };
    const Case cases[] = {
        {"absent keeps the value", 0, [](FakeSafeRead&) {}, 0.5f, {"open r float"}},
        {"stored as float", 0, [](FakeSafeRead& t) { t.StoreFloat("r", -3.25f); }, -3.25f, {"open r float", "close"}},
        {"other option bits do not swap",
         0x1 | 0x4000,
         [](FakeSafeRead& t) { t.StoreFloat("r", 2.0f); },
         2.0f,
         {"open r float", "close"}},
        {"byte-swapped",
         kTransferOptionReadSwapped | 0x1,
         [](FakeSafeRead& t) { t.StoreFloat("r", 0.1f); },
         0.1f,
         {"open r float", "close"}},
        {"other type with conversion",
         0,
         [](FakeSafeRead& t) { t.Store("r", "int", Int32Bytes({7}), IntToFloat); },
         7.0f,
         {"open r float", "convert", "close"}},
        {"other type without conversion",
         0,
         [](FakeSafeRead& t) { t.Store("r", "string", Int32Bytes({7}), nullptr); },
         0.5f,
         {"open r float", "close"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeSafeRead transfer(c.options);
        c.store(transfer);
        float value = 0.5f;
        TransferSafeReadFloat(value, "r", transfer);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(transfer.m_Log, c.log);
    }
}

TEST(ColorRGBATransfer, SafeReadWithoutAlphaKeepsAlpha)
{
    FakeSafeRead transfer(0);
    transfer.StoreFloat("r", 0.1f);
    transfer.StoreFloat("g", 0.2f);
    transfer.StoreFloat("b", 0.3f);
    ColorRGBAf colour(9.0f, 9.0f, 9.0f, 0.75f);
    colour.TransferSafeRead(transfer);
    EXPECT_EQ(colour, ColorRGBAf(0.1f, 0.2f, 0.3f, 0.75f));
    EXPECT_EQ(transfer.m_Log,
              (Log{"open r float", "close", "open g float", "close", "open b float", "close", "open a float"}));
}

TEST(ColorRGBATransfer, SafeReadConvertsIntegerRedAndReadsTheRestDirectly)
{
    FakeSafeRead transfer(0);
    transfer.Store("r", "int", Int32Bytes({3}), IntToFloat);
    transfer.StoreFloat("g", 0.2f);
    transfer.StoreFloat("b", 1.5f);
    transfer.StoreFloat("a", -0.5f);
    ColorRGBAf colour(0.0f, 0.0f, 0.0f, 0.0f);
    colour.TransferSafeRead(transfer);
    EXPECT_EQ(colour, ColorRGBAf(3.0f, 0.2f, 1.5f, -0.5f));
    EXPECT_EQ(transfer.m_Log, (Log{"open r float", "convert", "close", "open g float", "close", "open b float", "close",
                                   "open a float", "close"}));
}

TEST(ColorRGBATransfer, SafeReadOfByteSwappedStream)
{
    for (const ColorRGBAf& stored : {ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), ColorRGBAf(0.25f, -2.0f, 1.5f, 7.0f)})
    {
        FakeSafeRead transfer(kTransferOptionReadSwapped);
        transfer.StoreFloat("r", stored.r);
        transfer.StoreFloat("g", stored.g);
        transfer.StoreFloat("b", stored.b);
        transfer.StoreFloat("a", stored.a);
        ColorRGBAf colour(0.0f, 0.0f, 0.0f, 0.0f);
        colour.TransferSafeRead(transfer);
        EXPECT_EQ(colour, stored);
    }
}

// Block sizes that put the cached block's end before, inside and after each float.
TEST(ColorRGBATransfer, PlainAndSwappedReadsAcrossBlocks)
{
    struct Case
    {
        std::size_t blockSize;
        int slowReads;
    };
    const Case cases[] = {{64, 0}, {16, 0}, {6, 2}, {4, 2}, {1, 4}};
    const ColorRGBAf colours[] = {ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), ColorRGBAf(0.25f, -2.0f, 1.5f, 7.0f)};
    for (const Case& c : cases)
    {
        for (const ColorRGBAf& stored : colours)
        {
            SCOPED_TRACE(c.blockSize);
            FakeCacheReader plain(FloatBytes({stored.r, stored.g, stored.b, stored.a}, false), c.blockSize);
            ColorRGBAf colour(9.0f, 9.0f, 9.0f, 9.0f);
            colour.TransferRead(plain);
            EXPECT_EQ(colour, stored);
            EXPECT_EQ(plain.m_SlowReads, c.slowReads);

            FakeCacheReader swapped(FloatBytes({stored.r, stored.g, stored.b, stored.a}, true), c.blockSize);
            ColorRGBAf swappedColour(9.0f, 9.0f, 9.0f, 9.0f);
            swappedColour.TransferReadSwapped(swapped);
            EXPECT_EQ(swappedColour, stored);
            EXPECT_EQ(swapped.m_SlowReads, c.slowReads);
        }
    }
}

TEST(ColorRGBATransfer, WriteAcrossBlocksGivesTheFourFloatsInOrder)
{
    const ColorRGBAf colour(0.25f, -2.0f, 1.5f, 7.0f);
    const Bytes expected = FloatBytes({0.25f, -2.0f, 1.5f, 7.0f}, false);
    for (std::size_t blockSize : {64, 17, 16, 6, 4, 1})
    {
        SCOPED_TRACE(blockSize);
        FakeCacheWriter writer(blockSize);
        colour.TransferWrite(writer);
        EXPECT_EQ(writer.Stream(), expected);

        FakeCacheReader reader(writer.Stream(), blockSize);
        ColorRGBAf readBack(0.0f, 0.0f, 0.0f, 0.0f);
        readBack.TransferRead(reader);
        EXPECT_EQ(readBack, colour);
    }
}

struct ExpectedNode
{
    const char* name;
    std::uint32_t metaFlag;
    const void* field;
};

void ExpectFloatChildren(const FakeTypeTree& tree, const std::vector<ExpectedNode>& expected)
{
    ASSERT_EQ(tree.m_Nodes.size(), expected.size() + 1);
    EXPECT_EQ(tree.m_Open.size(), 1u);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const FakeTypeTree::FakeNode& node = tree.m_Nodes[i + 1];
        SCOPED_TRACE(node.name);
        EXPECT_EQ(node.name, expected[i].name);
        EXPECT_EQ(node.type, "float");
        EXPECT_EQ(node.m_ByteSize, 4);
        EXPECT_EQ(node.m_MetaFlag, expected[i].metaFlag);
        EXPECT_EQ(node.depth, 1u);
        EXPECT_EQ(node.field, expected[i].field);
    }
}

TEST(ColorRGBATransfer, TypeTreeMarksTheNodeAndAddsFourFloats)
{
    FakeTypeTree tree(0x4000);
    ColorRGBAf colour;
    colour.TransferTypeTree(tree);
    EXPECT_EQ(tree.m_Nodes[0].m_MetaFlag, 0x4000u | 0x200000u);
    ExpectFloatChildren(tree,
                        {{"r", 0x1, &colour.r}, {"g", 0x1, &colour.g}, {"b", 0x1, &colour.b}, {"a", 0x1, &colour.a}});
}

TEST(RectfTransfer, TypeTreeIsVersionTwoWithFourFloats)
{
    FakeTypeTree tree(0x4000);
    Rectf rect;
    rect.TransferTypeTree(tree);
    EXPECT_EQ(tree.m_Nodes[0].version, 2);
    EXPECT_EQ(tree.m_Nodes[0].m_MetaFlag, 0x4000u);
    ExpectFloatChildren(tree,
                        {{"x", 0, &rect.x}, {"y", 0, &rect.y}, {"width", 0, &rect.width}, {"height", 0, &rect.height}});
}

TEST(RectfTransfer, SafeReadAnnouncesVersionTwoAndKeepsMissingWidth)
{
    FakeSafeRead transfer(0);
    transfer.StoreFloat("x", 1.0f);
    transfer.StoreFloat("y", -2.0f);
    transfer.Store("height", "int", Int32Bytes({40}), IntToFloat);
    Rectf rect(0.0f, 0.0f, 320.0f, 0.0f);
    rect.TransferSafeRead(transfer);
    EXPECT_EQ(rect, Rectf(1.0f, -2.0f, 320.0f, 40.0f));
    EXPECT_EQ(transfer.m_Log, (Log{"version 2", "open x float", "close", "open y float", "close", "open width float",
                                   "open height float", "convert", "close"}));
}

TEST(Vector2fTransfer, SafeReadOfTheNamedField)
{
    struct Case
    {
        const char* what;
        void (*store)(FakeSafeRead&);
        Vector2f expected;
        Log log;
    };
    const Case cases[] = {
        {"missing leaves the value", [](FakeSafeRead&) {}, Vector2f(5.0f, 6.0f), {"open offset Vector2f complex"}},
        {"stored as Vector2f",
         [](FakeSafeRead& t)
         {
             t.Store("offset", "Vector2f", {}, nullptr);
             t.StoreFloat("x", 0.5f);
         },
         Vector2f(0.5f, 6.0f),
         {"open offset Vector2f complex", "open x float", "close", "open y float", "close"}},
        {"whole-field conversion",
         [](FakeSafeRead& t) {
             t.Store("offset", "Vector2Int", Int32Bytes({-3, 8}), IntPairToVector2);
         },
         Vector2f(-3.0f, 8.0f),
         {"open offset Vector2f complex", "convert", "close"}},
        {"other type without conversion",
         [](FakeSafeRead& t) { t.Store("offset", "string", Int32Bytes({1}), nullptr); },
         Vector2f(5.0f, 6.0f),
         {"open offset Vector2f complex", "close"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeSafeRead transfer(0);
        c.store(transfer);
        Vector2f value(5.0f, 6.0f);
        TransferSafeRead(value, "offset", transfer);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(transfer.m_Log, c.log);
    }
}
} // namespace valuetransferstests
