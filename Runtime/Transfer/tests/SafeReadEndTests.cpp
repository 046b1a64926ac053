#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/tests/EveryKindFixture.h"

using namespace transfertests;

// The serialized-file reader compares what a checked read consumed with the object's stored size,
// so a read of the whole object must end where its stored data ends, whatever its last field is
// and whichever fields the reading class asks for.
namespace safereadendtests
{
struct TwoStrings
{
    int32_t m_Layer = 3;
    EngineString m_First;
    EngineString m_Second{"Water2"};

    static const char* GetTypeString() { return "TwoStrings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Layer, "m_Layer");
        transfer.Transfer(m_First, "m_First");
        transfer.Transfer(m_Second, "m_Second");
    }
};

// The last field's bytes end off the 4-byte grid.
struct TrailingBytes
{
    EngineString m_Name{"abc"};
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};

    static const char* GetTypeString() { return "TrailingBytes"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Bytes, "m_Bytes");
    }
};

struct Entry
{
    EngineString m_Name;
    bool m_On = false;

    static const char* GetTypeString() { return "Entry"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_On, "m_On");
    }
};

struct TrailingEntries
{
    int32_t m_Count = 2;
    std::vector<Entry> m_Entries;
    std::vector<EngineString> m_Tags;

    static const char* GetTypeString() { return "TrailingEntries"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Entries, "m_Entries");
        transfer.Transfer(m_Tags, "m_Tags");
    }
};

struct OnlyCount
{
    int32_t m_Count = 0;

    static const char* GetTypeString() { return "TrailingEntries"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Count, "m_Count");
    }
};

// Asks for the stored fields backwards, then for one the data does not have.
struct ReversedWithNewField
{
    std::vector<EngineString> m_Tags;
    std::vector<Entry> m_Entries;
    int32_t m_Count = 0;
    EngineString m_New{"kept"};

    static const char* GetTypeString() { return "TrailingEntries"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Tags, "m_Tags");
        transfer.Transfer(m_Entries, "m_Entries");
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_New, "m_New");
    }
};

struct TrailingStruct
{
    float m_Weight = 1;
    Entry m_Entry;

    static const char* GetTypeString() { return "TrailingStruct"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Entry, "m_Entry");
    }
};

struct TrailingData
{
    std::vector<uint8_t> m_Data;

    static const char* GetTypeString() { return "TrailingData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        int32_t size = static_cast<int32_t>(m_Data.size());
        transfer.TransferTypelessDataHeader("m_Data", size);
        if constexpr (!std::is_same_v<TransferFunction, WriteTransfer>)
            m_Data.resize(static_cast<size_t>(size));
        transfer.TransferTypelessData(static_cast<size_t>(size), m_Data.data());
    }
};

// Reads the object from the middle of a stream, between the bytes of two others, and answers the
// bytes the read consumed.
template <class Requested>
size_t ConsumedBetweenOthers(Requested& value, const TypeTree& stored, const dynamic_array<uint8_t>& object,
                             uint32_t flags)
{
    dynamic_array<uint8_t> stream = Bytes({0xaa, 0xbb, 0xcc, 0xdd});
    for (uint8_t byte : object)
        stream.push_back(byte);
    for (int i = 0; i < 4; i++)
        stream.push_back(0xee);
    MemoryCacheReader reader(stream);
    SafeReadTransfer transfer(flags);
    transfer.SetStoredType(stored);
    transfer.InitRead(reader, 4, object.size());
    transfer.Transfer(value, "Base");
    return transfer.End() - 4;
}

template <class Stored, class Requested>
void ExpectWholeObjectConsumed(const char* label, Stored stored, Requested requested)
{
    TypeTree tree;
    GenerateTree(stored, tree);
    const dynamic_array<uint8_t> bytes = WriteToBytes(stored);
    LogCapture log;
    EXPECT_EQ(ConsumedBetweenOthers(requested, tree, bytes, 0), bytes.size()) << label;
    EXPECT_EQ(log.Count("is corrupted!"), 0) << label;
}

TrailingEntries SampleEntries()
{
    TrailingEntries value;
    value.m_Entries = {Entry{EngineString("sun"), true}, Entry{EngineString(""), false},
                       Entry{EngineString("moon"), true}};
    value.m_Tags = {EngineString("Enemy"), EngineString(""), EngineString("Player")};
    return value;
}
} // namespace safereadendtests

TEST(SafeReadEnd, WholeObjectReadEndsAtTheStoredDataWhateverItsLastField)
{
    using namespace safereadendtests;
    TwoStrings empty;
    empty.m_Second = "";
    TwoStrings unaligned;
    unaligned.m_Second = "abcde";
    TrailingBytes bytes;
    for (uint8_t b : {1, 2, 3})
        bytes.m_Bytes.push_back(b);
    TrailingStruct nested;
    nested.m_Entry = Entry{EngineString("Water2"), true};
    TrailingData data;
    data.m_Data = {1, 2, 3, 4, 5};
    TrailingEntries noElements;
    noElements.m_Entries.clear();

    ExpectWholeObjectConsumed("empty string, then a string read in place", TwoStrings(), TwoStrings());
    ExpectWholeObjectConsumed("two empty strings", empty, TwoStrings());
    ExpectWholeObjectConsumed("a string of five characters", unaligned, TwoStrings());
    ExpectWholeObjectConsumed("a byte array ending off the grid", bytes, TrailingBytes());
    ExpectWholeObjectConsumed("vectors of structs and of strings", SampleEntries(), TrailingEntries());
    ExpectWholeObjectConsumed("empty vectors", noElements, TrailingEntries());
    ExpectWholeObjectConsumed("stored fields the class no longer asks for", SampleEntries(), OnlyCount());
    ExpectWholeObjectConsumed("fields asked for out of order, one absent", SampleEntries(), ReversedWithNewField());
    ExpectWholeObjectConsumed("a struct holding a string", nested, TrailingStruct());
    ExpectWholeObjectConsumed("typeless data", data, TrailingData());
    ExpectWholeObjectConsumed("a class with every kind of field", EveryKindFixture::Sample(), EveryKindFixture());
}

TEST(SafeReadEnd, ValuesReadAroundTheEndStayRight)
{
    using namespace safereadendtests;
    TrailingEntries stored = SampleEntries();
    TypeTree tree;
    GenerateTree(stored, tree);
    const dynamic_array<uint8_t> bytes = WriteToBytes(stored);
    ReversedWithNewField reversed;
    ConsumedBetweenOthers(reversed, tree, bytes, 0);
    ASSERT_EQ(reversed.m_Entries.size(), 3u);
    EXPECT_EQ(reversed.m_Entries[2].m_Name, "moon");
    EXPECT_TRUE(reversed.m_Entries[2].m_On);
    ASSERT_EQ(reversed.m_Tags.size(), 3u);
    EXPECT_EQ(reversed.m_Tags[2], "Player");
    EXPECT_EQ(reversed.m_Count, 2);
    EXPECT_EQ(reversed.m_New, "kept");

    TrailingData data;
    data.m_Data = {1, 2, 3, 4, 5};
    TypeTree dataTree;
    GenerateTree(data, dataTree);
    const dynamic_array<uint8_t> dataBytes = WriteToBytes(data);
    TrailingData read;
    EXPECT_EQ(ConsumedBetweenOthers(read, dataTree, dataBytes, 0), 12u);
    EXPECT_EQ(read.m_Data, data.m_Data);
}

TEST(SafeReadEnd, SwappedDataEndsAtTheStoredDataToo)
{
    EveryKindFixture sample = EveryKindFixture::Sample();
    TypeTree tree;
    GenerateTree(sample, tree);
    const dynamic_array<uint8_t> big = SampleBigEndian();
    EveryKindFixture value;
    EXPECT_EQ(safereadendtests::ConsumedBetweenOthers(value, tree, big, kTransferOptionReadSwapped), big.size());
    EXPECT_TRUE(value == sample);
}

TEST(SafeReadEnd, DataShorterThanItsTreeIsReported)
{
    safereadendtests::TrailingEntries stored = safereadendtests::SampleEntries();
    TypeTree tree;
    GenerateTree(stored, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(stored);
    bytes.resize(8);
    LogCapture log;
    safereadendtests::OnlyCount value;
    EXPECT_LE(safereadendtests::ConsumedBetweenOthers(value, tree, bytes, 0), bytes.size());
    EXPECT_EQ(value.m_Count, 2);
    EXPECT_GE(log.Count("is corrupted!"), 1);
}
