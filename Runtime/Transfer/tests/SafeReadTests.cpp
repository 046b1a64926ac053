#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/tests/EveryKindFixture.h"

using namespace transfertests;

namespace safereadtests
{
// An element whose size is not fixed: its bool is padded.
struct Flagged
{
    bool m_On = false;
    int8_t m_Level = 0;

    static const char* GetTypeString() { return "Flagged"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_On, "m_On");
        transfer.Align();
        transfer.Transfer(m_Level, "m_Level");
    }
};

struct OldAnimation
{
    int32_t m_Count = 300;
    bool m_PlayFixedFrameRate = true;
    EngineString m_Name{"walk"};
    dynamic_array<Flagged> m_Flags{kMemTempAlloc};
    float m_Speed = 2;
    int32_t m_Removed = 9;
    int8_t m_Small = -2;

    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_PlayFixedFrameRate, "m_PlayFixedFrameRate");
        transfer.Align();
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Flags, "m_Flags");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Removed, "m_Removed");
        transfer.Transfer(m_Small, "m_Small");
    }
};

// The same class some versions later: reordered, renamed, narrowed and widened, one field new.
struct NewAnimation
{
    EngineString m_Name;
    float m_Speed = 0;
    bool m_AnimatePhysics = false;
    uint8_t m_Count = 0;
    int64_t m_Added = 77;
    dynamic_array<Flagged> m_Flags{kMemTempAlloc};
    int32_t m_Small = 0;

    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
        transfer.Align();
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Added, "m_Added");
        transfer.Transfer(m_Flags, "m_Flags");
        transfer.Transfer(m_Small, "m_Small");
    }
};

template <class T> struct Single
{
    T m_Value{};

    static const char* GetTypeString() { return "Single"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
    }
};

// Stores a value of one type and reads it back as another through the checked read.
template <class Stored, class Requested> Requested Converted(Stored stored, Requested initial)
{
    Single<Stored> source{stored};
    TypeTree tree;
    GenerateTree(source, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(source);
    Single<Requested> target{initial};
    SafeRead(target, tree, bytes);
    return target.m_Value;
}

struct ClassReference
{
    const void* m_Type = &m_Type;

    static const char* GetTypeString() { return "Single"; }
    void TransferSafeRead(SafeReadTransfer& transfer)
    {
        SafeReadTransfer::ConversionFunction conversion = nullptr;
        const int found = transfer.OpenField("m_Value", "Type*", conversion, false);
        if (found < 0 && conversion != nullptr)
            conversion(&m_Type, transfer);
        if (found != 0)
            transfer.CloseField();
    }
};

class SafeRead : public testing::Test
{
protected:
    void SetUp() override { RegisterAllowedTypeConversions(); }
    void TearDown() override { ClearTypeConversions(); }
};
} // namespace safereadtests

using safereadtests::SafeRead;

TEST_F(SafeRead, OwnLayoutReadsLikeThePlainReaderInBothByteOrders)
{
    EveryKindFixture sample = EveryKindFixture::Sample();
    TypeTree tree;
    GenerateTree(sample, tree);
    dynamic_array<uint8_t> little = SampleLittleEndian();
    dynamic_array<uint8_t> big = SampleBigEndian();
    EveryKindFixture plain;
    EveryKindFixture swapped;
    EXPECT_EQ(transfertests::SafeRead(plain, tree, little), little.size());
    transfertests::SafeRead(swapped, tree, big, kTransferOptionReadSwapped);
    EXPECT_TRUE(plain == sample);
    EXPECT_TRUE(swapped == sample);
}

TEST_F(SafeRead, OlderLayoutReadsIntoTheCurrentClass)
{
    using namespace safereadtests;
    RegisterRenamedField("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    OldAnimation old;
    for (int i = 0; i < 7; i++)
        old.m_Flags.push_back(Flagged{i % 2 == 0, static_cast<int8_t>(i - 3)});
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);

    NewAnimation current;
    transfertests::SafeRead(current, tree, bytes);
    EXPECT_EQ(current.m_Name, "walk");
    EXPECT_EQ(current.m_Speed, 2);
    EXPECT_TRUE(current.m_AnimatePhysics) << "found under its old name";
    EXPECT_EQ(current.m_Count, 44) << "300 narrowed to its low byte";
    EXPECT_EQ(current.m_Added, 77) << "absent from the data, keeps its default";
    EXPECT_EQ(current.m_Small, -2) << "a signed byte widens with its sign";
    ASSERT_EQ(current.m_Flags.size(), 7u);
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(current.m_Flags[i].m_On, i % 2 == 0) << i;
        EXPECT_EQ(current.m_Flags[i].m_Level, i - 3) << i;
    }
}

TEST_F(SafeRead, BasicValuesConvertAsTheTableSays)
{
    using safereadtests::Converted;
    EXPECT_EQ((Converted<int32_t, uint8_t>(300, 0)), 44);
    EXPECT_EQ((Converted<int32_t, bool>(300, false)), true);
    EXPECT_EQ((Converted<int32_t, bool>(0, true)), false);
    EXPECT_EQ((Converted<int8_t, int32_t>(-2, 0)), -2);
    EXPECT_EQ((Converted<int32_t, uint64_t>(-1, 0)), ~uint64_t(0));
    EXPECT_EQ((Converted<uint8_t, int8_t>(200, 0)), -56);
    EXPECT_EQ((Converted<uint16_t, int32_t>(0xffff, 0)), 0xffff);
    EXPECT_EQ((Converted<int16_t, uint32_t>(-1, 0)), 0xffffffffu);
    EXPECT_EQ((Converted<uint64_t, int32_t>(0x100000005ull, 0)), 5);
    EXPECT_EQ((Converted<bool, int32_t>(true, 0)), 1);
    EXPECT_EQ((Converted<uint32_t, int64_t>(0x80000000u, 0)), 0x80000000ll);
    EXPECT_EQ((Converted<float, double>(1.5f, 0)), 1.5);
    EXPECT_EQ((Converted<double, float>(2.25, 0)), 2.25f);
    EXPECT_EQ((Converted<int32_t, float>(-7, 0)), -7.0f);
    // No conversion registered: the member keeps its value.
    EXPECT_EQ((Converted<int64_t, int32_t>(5, 123)), 123);
    EXPECT_EQ((Converted<float, int32_t>(1.0f, 123)), 123);
}

TEST_F(SafeRead, StoredClassIdsBecomeClassRecords)
{
    using namespace safereadtests;
    FakeObjectService service;
    struct Case
    {
        int32_t stored;
        const void* expected;
    };
    const Case cases[] = {{114, &service.m_Record}, {-1, nullptr}, {5, nullptr}};
    for (const Case& c : cases)
    {
        Single<int32_t> source{c.stored};
        TypeTree tree;
        GenerateTree(source, tree);
        dynamic_array<uint8_t> bytes = WriteToBytes(source);
        ClassReference target;
        transfertests::SafeRead(target, tree, bytes);
        EXPECT_EQ(target.m_Type, c.expected) << c.stored;
    }
    Single<int16_t> none{-1};
    TypeTree tree;
    GenerateTree(none, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(none);
    ClassReference target;
    transfertests::SafeRead(target, tree, bytes);
    EXPECT_EQ(target.m_Type, nullptr);
}

namespace safereadtests
{
struct SkippedArray
{
    dynamic_array<int32_t> m_Skip{kMemTempAlloc};
    int32_t m_After = 0;

    static const char* GetTypeString() { return "SkippedArray"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Skip, "m_Skip");
        transfer.Transfer(m_After, "m_After");
    }
};

struct OnlyAfter
{
    int32_t m_After = 0;

    static const char* GetTypeString() { return "SkippedArray"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_After, "m_After");
    }
};
} // namespace safereadtests

TEST_F(SafeRead, SkippedArrayCountIsReversedInSwappedData)
{
    using namespace safereadtests;
    SkippedArray layout;
    TypeTree tree;
    GenerateTree(layout, tree);
    dynamic_array<uint8_t> big = Bytes({0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x2a});
    OnlyAfter value;
    EXPECT_EQ(transfertests::SafeRead(value, tree, big, kTransferOptionReadSwapped), 16u);
    EXPECT_EQ(value.m_After, 0x2a);
}

// Counts from the data that cannot be right are refused before the array grows, and reported.
TEST_F(SafeRead, ImpossibleStoredCountsAreRefused)
{
    using namespace safereadtests;
    SkippedArray layout;
    TypeTree tree;
    GenerateTree(layout, tree);
    const dynamic_array<uint8_t> cases[] = {
        Bytes({0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0x2a, 0, 0, 0}),
        Bytes({0x00, 0x00, 0x00, 0x40, 1, 0, 0, 0, 0x2a, 0, 0, 0}),
        Bytes({3, 0, 0, 0, 1, 0, 0, 0, 0x2a, 0, 0, 0}),
    };
    for (const dynamic_array<uint8_t>& stored : cases)
    {
        for (bool skipped : {false, true})
        {
            LogCapture log;
            dynamic_array<uint8_t> bytes = stored;
            SkippedArray full;
            OnlyAfter after;
            if (skipped)
                transfertests::SafeRead(after, tree, bytes);
            else
                transfertests::SafeRead(full, tree, bytes);
            EXPECT_TRUE(full.m_Skip.empty());
            EXPECT_EQ(full.m_After, 0);
            EXPECT_EQ(after.m_After, 0);
            EXPECT_GE(log.Count("is corrupted!"), 1);
        }
    }
}

TEST_F(SafeRead, ReadingPastTheObjectReportsOnceAndLeavesZeros)
{
    EveryKindFixture sample = EveryKindFixture::Sample();
    TypeTree tree;
    GenerateTree(sample, tree);
    dynamic_array<uint8_t> bytes = SampleLittleEndian();
    LogCapture log;
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer;
    transfer.SetStoredType(tree);
    // The object's range stops inside m_Points.
    transfer.InitRead(reader, 0, 80);
    EveryKindFixture value;
    value.m_Byte = 9;
    transfer.Transfer(value, "Base");
    transfer.End();
    EXPECT_EQ(
        log.Count(
            "The file 'MemoryStream' is corrupted! Remove it and launch tessaly again!\n[Position out of bounds!]"),
        1);
    EXPECT_EQ(value.m_Name, "hello");
    EXPECT_EQ(value.m_Bytes.size(), 3u);
    EXPECT_EQ(value.m_Position, Vector3f(0, 0, 0));
    EXPECT_EQ(value.m_Hash, Hash128());
    EXPECT_EQ(value.m_Byte, 0);
}

namespace safereadtests
{
struct PartialHash
{
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",  "bytes[4]",
                                             "bytes[5]",  "bytes[6]",  "bytes[8]",  "bytes[9]",  "bytes[10]",
                                             "bytes[11]", "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 15; i++)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};

// A routine that upgrades data stored by its previous version.
struct Upgrading
{
    int32_t m_Value = 0;

    static const char* GetTypeString() { return "Upgrading"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(m_Value, "m_Value");
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
                m_Value *= 10;
        }
    }
};
} // namespace safereadtests

TEST_F(SafeRead, AbsentPartsKeepTheirValuesAndOldVersionsCanBeUpgraded)
{
    using namespace safereadtests;
    PartialHash partial;
    for (int i = 0; i < 15; i++)
        partial.bytes[i] = static_cast<uint8_t>(i + 1);
    TypeTree tree;
    GenerateTree(partial, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(partial);
    Hash128 hash;
    std::memset(hash.bytes, 0xee, sizeof(hash.bytes));
    transfertests::SafeRead(hash, tree, bytes);
    EXPECT_EQ(hash.bytes[6], 7);
    EXPECT_EQ(hash.bytes[7], 0xee);
    EXPECT_EQ(hash.bytes[8], 8);

    Single<int32_t> old{4};
    TypeTree oldTree;
    GenerateTree(old, oldTree);
    dynamic_array<uint8_t> oldBytes = WriteToBytes(old);
    Upgrading upgraded;
    transfertests::SafeRead(upgraded, oldTree, oldBytes);
    EXPECT_EQ(upgraded.m_Value, 40);

    Upgrading current{6};
    TypeTree currentTree;
    GenerateTree(current, currentTree);
    dynamic_array<uint8_t> currentBytes = WriteToBytes(current);
    Upgrading again;
    transfertests::SafeRead(again, currentTree, currentBytes);
    EXPECT_EQ(again.m_Value, 6);
}

TEST_F(SafeRead, RootOfAnotherNameIsReportedAndReadAnyway)
{
    safereadtests::Single<int32_t> value{5};
    TypeTree tree;
    GenerateTree(value, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(value);
    LogCapture log;
    MemoryCacheReader reader(bytes);
    SafeReadTransfer transfer;
    transfer.SetStoredType(tree);
    transfer.InitRead(reader, 0, bytes.size());
    safereadtests::Single<int32_t> read;
    transfer.Transfer(read, "Other");
    EXPECT_EQ(log.Count("name != m_OldBaseType.Name ()"), 1);
    EXPECT_EQ(read.m_Value, 5);
}

TEST_F(SafeRead, FileLocalReferencesConvertAsAPair)
{
    FakeObjectService service;
    TestPPtr reference{3};
    TypeTree tree;
    GenerateTree(reference, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(reference, kTransferFileLocalReferences);
    TestPPtr read;
    transfertests::SafeRead(read, tree, bytes, kTransferFileLocalReferences);
    EXPECT_EQ(read.m_InstanceID, 1030);
}

namespace safereadtests
{
struct Renamed
{
    int32_t m_Renamed = 0;

    static const char* GetTypeString() { return "Single"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Renamed, "m_Renamed");
    }
};
} // namespace safereadtests

TEST_F(SafeRead, ReaderOwnRenamesAreConsultedBesideTheGlobalOnes)
{
    safereadtests::Single<int32_t> stored{12};
    TypeTree tree;
    GenerateTree(stored, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(stored);
    RenamedFieldRegistry renames;
    renames.Register("Single", "m_Value", "m_Renamed");
    for (bool withMap : {false, true})
    {
        MemoryCacheReader reader(bytes);
        SafeReadTransfer transfer;
        transfer.SetStoredType(tree);
        transfer.SetRenamedFields(withMap ? &renames : nullptr);
        transfer.InitRead(reader, 0, bytes.size());
        safereadtests::Renamed value;
        transfer.Transfer(value, "Base");
        EXPECT_EQ(value.m_Renamed, withMap ? 12 : 0);
    }
}
