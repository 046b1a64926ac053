#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/BlockMemoryCacheWriter.h"
#include "Runtime/Transfer/MemoryCacherReadBlocks.h"
#include "Runtime/Transfer/tests/EveryKindFixture.h"

using namespace transfertests;

TEST(BinaryTransfer, WriterProducesTheBytesOfTheLayoutRules)
{
    EveryKindFixture sample = EveryKindFixture::Sample();
    EXPECT_EQ(ToVector(WriteToBytes(sample)), ToVector(SampleLittleEndian()));
}

TEST(BinaryTransfer, PlainAndSwappedReadsGiveBackTheSample)
{
    dynamic_array<uint8_t> little = SampleLittleEndian();
    dynamic_array<uint8_t> big = SampleBigEndian();
    EveryKindFixture plain;
    EveryKindFixture swapped;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(plain, little, 0), little.size());
    EXPECT_EQ(ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped), big.size());
    EXPECT_TRUE(plain == EveryKindFixture::Sample());
    EXPECT_TRUE(swapped == EveryKindFixture::Sample());
}

TEST(BinaryTransfer, CopyInMemoryGoesThroughTheWritersBlocks)
{
    EveryKindFixture source = EveryKindFixture::Sample();
    for (int i = 0; i < 300; i++)
        source.m_Ints.push_back(i * 7);

    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    WriteTransfer writer(kTransferCopyingInMemory);
    writer.InitWrite(blocks);
    writer.Transfer(source, "Base");
    ASSERT_TRUE(writer.CompleteWriting());
    const size_t length = blocks.GetFileLength();
    EXPECT_EQ(blocks.GetBlockCount(), length / 256 + 1);

    MemoryCacherReadBlocks cacher(blocks.GetBlocks(), length, 256);
    ReadTransfer reader(kTransferCopyingInMemory | kTransferReadingInMemoryCopy, kMemTempAlloc);
    reader.GetCachedReader().InitRead(cacher, 0, length);
    EveryKindFixture copy;
    reader.Transfer(copy, "Base");
    EXPECT_EQ(reader.GetCachedReader().End(), length);
    EXPECT_TRUE(copy == source);
}

TEST(BinaryTransfer, EmptyArrayReadsNothingAfterItsCount)
{
    dynamic_array<uint8_t> bytes = Bytes({0, 0, 0, 0, 9, 0, 0, 0});
    dynamic_array<int32_t> values(kMemTempAlloc);
    values.push_back(3);
    MemoryCacheReader reader(bytes);
    ReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    transfer.Transfer(values, "m_Values");
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(transfer.GetCachedReader().GetPosition(), 4u);
}

// A count that cannot be right is refused before the array grows: the array stays empty and the
// corruption is reported.
TEST(BinaryTransfer, ImpossibleCountsAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char* what;
        dynamic_array<uint8_t> bytes;
    };
    Case cases[] = {
        {"negative", Bytes({0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4})},
        {"larger than the data", Bytes({0xff, 0xff, 0xff, 0x7f, 1, 2, 3, 4})},
        {"one element too many", Bytes({3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0})},
    };
    for (Case& c : cases)
    {
        LogCapture log;
        dynamic_array<int32_t> values(kMemTempAlloc);
        EngineString text;
        ReadFromBytes<ReadTransfer>(values, c.bytes, 0);
        ReadFromBytes<ReadSwappedTransfer>(text, c.bytes, kTransferOptionReadSwapped);
        EXPECT_TRUE(values.empty()) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
        EXPECT_GE(log.Count("is corrupted! Remove it and launch tessaly again!"), 1) << c.what;
    }
}

// Any byte other than 0 is true; a bool never holds another value.
TEST(BinaryTransfer, StoredBoolBytesBecomeBools)
{
    dynamic_array<uint8_t> bytes = Bytes({0x02, 0x00, 0xff});
    for (uint32_t flags : {0u, static_cast<uint32_t>(kTransferOptionReadSwapped)})
    {
        MemoryCacheReader reader(bytes);
        ReadTransfer plain(flags);
        ReadSwappedTransfer swapped(flags);
        plain.GetCachedReader().InitRead(reader, 0, bytes.size());
        swapped.GetCachedReader().InitRead(reader, 0, bytes.size());
        bool values[3];
        for (bool& value : values)
        {
            if (flags == 0)
                plain.Transfer(value, "m_Value");
            else
                swapped.Transfer(value, "m_Value");
        }
        uint8_t raw[3];
        std::memcpy(raw, values, sizeof(raw));
        EXPECT_EQ(raw[0], 1);
        EXPECT_EQ(raw[1], 0);
        EXPECT_EQ(raw[2], 1);
    }
}

TEST(BinaryTransfer, TypelessDataSkipsOrReadsAndAligns)
{
    dynamic_array<uint8_t> bytes = Bytes({5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0x2a, 0, 0, 0});
    MemoryCacheReader reader(bytes);
    for (bool withDestination : {true, false})
    {
        ReadTransfer transfer;
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        int32_t size = 0;
        transfer.TransferTypelessDataHeader("m_Data", size);
        ASSERT_EQ(size, 5);
        uint8_t data[5] = {};
        transfer.TransferTypelessData(static_cast<size_t>(size), withDestination ? data : nullptr);
        int32_t after = 0;
        transfer.Transfer(after, "m_After");
        EXPECT_EQ(after, 0x2a);
        EXPECT_EQ(data[4], withDestination ? 5 : 0);
    }

    ReadTransfer empty;
    empty.GetCachedReader().InitRead(reader, 0, bytes.size());
    empty.GetCachedReader().Skip(1);
    empty.TransferTypelessData(0, nullptr);
    EXPECT_EQ(empty.GetCachedReader().GetPosition(), 1u);
}

TEST(BinaryTransfer, ReferencesConvertThroughThePersistentManagerWhenFileLocal)
{
    FakeObjectService service;
    TestPPtr reference{42};
    dynamic_array<uint8_t> local = WriteToBytes(reference, kTransferFileLocalReferences);
    EXPECT_EQ(ToVector(local), ToVector(Bytes({1, 0, 0, 0, 0xa4, 1, 0, 0, 0, 0, 0, 0})));

    TestPPtr read;
    ReadFromBytes<ReadTransfer>(read, local, kTransferFileLocalReferences);
    EXPECT_EQ(read.m_InstanceID, 1420);

    dynamic_array<uint8_t> plain = WriteToBytes(reference);
    EXPECT_EQ(ToVector(plain), ToVector(Bytes({42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    ReadFromBytes<ReadTransfer>(read, plain, 0);
    EXPECT_EQ(read.m_InstanceID, 42);
}

namespace binarytransfertests
{
struct Referencing
{
    TestPPtr m_Single;
    dynamic_array<TestPPtr> m_List{kMemTempAlloc};
    Object* m_Owner = nullptr;
    int32_t m_Count = 0;

    static const char* GetTypeString() { return "Referencing"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Single, "m_Single");
        transfer.Transfer(m_List, "m_List", 0x10);
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
            transfer.VisitObjectReference(m_Owner, 0x20);
        transfer.Transfer(m_Count, "m_Count");
    }
};

class RecordingFunctor : public RemapFunctorTempRemapTable
{
public:
    using RemapFunctorTempRemapTable::RemapFunctorTempRemapTable;
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        visits.push_back({oldInstanceID, metaFlags});
        return RemapFunctorTempRemapTable::GenerateInstanceID(oldInstanceID, metaFlags);
    }
    std::vector<std::pair<int32_t, uint32_t>> visits;
};
} // namespace binarytransfertests

TEST(PPtrRemapVisitor, RemapsEveryReferenceThroughTheTableWithItsFlags)
{
    using namespace binarytransfertests;
    FakeObjectService service;
    const RemapFunctorTempRemapTable::RemapTable table = {{2, 20}, {5, 50}, {7, 70}};
    Referencing value;
    value.m_Single.m_InstanceID = 5;
    value.m_List.push_back(TestPPtr{7});
    value.m_List.push_back(TestPPtr{9});
    value.m_Owner = service.Dereference(2);
    value.m_Count = 5;

    RecordingFunctor dryRun(table);
    PPtrRemapVisitor visitOnly(dryRun, false);
    visitOnly.Transfer(value, "Base");
    EXPECT_EQ(value.m_Single.m_InstanceID, 5);
    const std::vector<std::pair<int32_t, uint32_t>> expected = {{5, 0}, {7, 0x10}, {9, 0x10}, {2, 0x20}};
    EXPECT_EQ(dryRun.visits, expected);
    EXPECT_EQ(visitOnly.GetCurrentMetaFlags(), 0u);

    RemapFunctorTempRemapTable remap(table);
    PPtrRemapVisitor writeBack(remap, true, kTransferCopyingInMemory);
    writeBack.Transfer(value, "Base");
    EXPECT_EQ(value.m_Single.m_InstanceID, 50);
    EXPECT_EQ(value.m_List[0].m_InstanceID, 70);
    EXPECT_EQ(value.m_List[1].m_InstanceID, 9) << "an id missing from the table keeps its object";
    EXPECT_EQ(value.m_Owner, service.Dereference(20));
    EXPECT_EQ(value.m_Count, 5);
}
