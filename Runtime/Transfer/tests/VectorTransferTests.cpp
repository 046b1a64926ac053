#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/tests/TransferTestUtilities.h"

using namespace transfertests;

// std::vector holds the arrays whose elements dynamic_array cannot: strings, structs holding
// strings, nested arrays. Every backend stores them exactly as it stores a dynamic_array.
namespace vectortransfertests
{
struct Member
{
    EngineString m_Name;
    int16_t m_Rank = 0;
    TestPPtr m_Badge;

    static const char* GetTypeString() { return "Member"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Rank, "m_Rank");
        transfer.Align();
        transfer.Transfer(m_Badge, "m_Badge");
    }
    friend bool operator==(const Member&, const Member&) = default;
};

struct Roster
{
    std::vector<EngineString> m_Names;
    std::vector<Member> m_Members;
    std::vector<std::vector<int32_t>> m_Groups;
    std::vector<dynamic_array<uint8_t>> m_Masks;
    int32_t m_After = 0;

    static const char* GetTypeString() { return "Roster"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Names, "m_Names");
        transfer.Transfer(m_Members, "m_Members", 0x10);
        transfer.Transfer(m_Groups, "m_Groups");
        transfer.Transfer(m_Masks, "m_Masks");
        transfer.Transfer(m_After, "m_After");
    }

    static Roster Sample()
    {
        Roster value;
        value.m_Names = {EngineString("Enemy"), EngineString(""), EngineString("Water2")};
        value.m_Members = {Member{EngineString("ann"), -2, TestPPtr{7}}, Member{EngineString(""), 3, TestPPtr{0}}};
        value.m_Groups = {{1, -1}, {}};
        dynamic_array<uint8_t> mask(kMemTempAlloc);
        for (uint8_t b : {1, 2, 3})
            mask.push_back(b);
        value.m_Masks.push_back(mask);
        value.m_After = 0x2a;
        return value;
    }
    bool operator==(const Roster& other) const
    {
        auto sameMasks = [&]()
        {
            if (m_Masks.size() != other.m_Masks.size())
                return false;
            for (size_t i = 0; i < m_Masks.size(); i++)
            {
                if (ToVector(m_Masks[i]) != ToVector(other.m_Masks[i]))
                    return false;
            }
            return true;
        };
        return m_Names == other.m_Names && m_Members == other.m_Members && m_Groups == other.m_Groups && sameMasks() &&
               m_After == other.m_After;
    }
};

// Values in either byte order; characters and bytes as they are.
class StoredBytes
{
public:
    explicit StoredBytes(bool bigEndian) : m_BigEndian(bigEndian) {}
    StoredBytes& U32(uint32_t value)
    {
        for (int i = 0; i < 4; i++)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (m_BigEndian ? 24 - 8 * i : 8 * i)));
        return *this;
    }
    StoredBytes& U16(uint16_t value)
    {
        m_Bytes.push_back(static_cast<uint8_t>(m_BigEndian ? value >> 8 : value));
        m_Bytes.push_back(static_cast<uint8_t>(m_BigEndian ? value : value >> 8));
        return *this;
    }
    StoredBytes& Raw(std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            m_Bytes.push_back(b);
        return *this;
    }
    StoredBytes& String(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        for (char c : text)
            m_Bytes.push_back(static_cast<uint8_t>(c));
        return Align();
    }
    StoredBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    StoredBytes& Reference(int32_t instanceID) { return U32(static_cast<uint32_t>(instanceID)).U32(0).U32(0); }
    dynamic_array<uint8_t> Get() const
    {
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        for (uint8_t b : m_Bytes)
            bytes.push_back(b);
        return bytes;
    }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

// The sample's bytes, from the layout rules.
dynamic_array<uint8_t> SampleBytes(bool bigEndian)
{
    StoredBytes bytes(bigEndian);
    bytes.U32(3).String("Enemy").String("").String("Water2");
    bytes.U32(2).String("ann").U16(0xfffe).Align().Reference(7).String("").U16(3).Align().Reference(0);
    bytes.U32(2).U32(2).U32(1).U32(0xffffffff).U32(0);
    bytes.U32(1).U32(3).Raw({1, 2, 3});
    bytes.U32(0x2a);
    return bytes.Get();
}
} // namespace vectortransfertests

TEST(VectorTransfer, BinaryBackendsStoreTheArrayLayoutInBothByteOrders)
{
    using namespace vectortransfertests;
    Roster sample = Roster::Sample();
    dynamic_array<uint8_t> little = SampleBytes(false);
    dynamic_array<uint8_t> big = SampleBytes(true);
    EXPECT_EQ(ToVector(WriteToBytes(sample)), ToVector(little));

    Roster plain;
    plain.m_Names = {EngineString("old"), EngineString("older"), EngineString("oldest"), EngineString("gone")};
    Roster swapped;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(plain, little, 0), little.size());
    EXPECT_EQ(ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped), big.size());
    EXPECT_TRUE(plain == sample);
    EXPECT_TRUE(swapped == sample);
}

TEST(VectorTransfer, TypeTreeDescribesTheArrayWithItsElement)
{
    vectortransfertests::Roster value;
    TypeTree tree;
    GenerateTree(value, tree);
    EXPECT_EQ(std::string(DumpTypeTree(tree).c_str()), "Base (Roster) size=-1 index=0 flags=0x8000\n"
                                                       "  m_Names (vector) size=-1 index=1 flags=0x8000\n"
                                                       "    Array (Array) size=-1 index=2 array flags=0x8000\n"
                                                       "      size (int) size=4 index=3 flags=0x0\n"
                                                       "      data (string) size=-1 index=4 flags=0x8000\n"
                                                       "        Array (Array) size=-1 index=5 array flags=0x4001\n"
                                                       "          size (int) size=4 index=6 flags=0x1\n"
                                                       "          data (char) size=1 index=7 flags=0x1\n"
                                                       "  m_Members (vector) size=-1 index=8 flags=0x8010\n"
                                                       "    Array (Array) size=-1 index=9 array flags=0x8010\n"
                                                       "      size (int) size=4 index=10 flags=0x10\n"
                                                       "      data (Member) size=-1 index=11 flags=0x8010\n"
                                                       "        m_Name (string) size=-1 index=12 flags=0x8010\n"
                                                       "          Array (Array) size=-1 index=13 array flags=0x4011\n"
                                                       "            size (int) size=4 index=14 flags=0x11\n"
                                                       "            data (char) size=1 index=15 flags=0x11\n"
                                                       "        m_Rank (SInt16) size=2 index=16 flags=0x4010\n"
                                                       "        m_Badge (PPtr<Texture2D>) size=12 index=17 flags=0x10\n"
                                                       "          m_FileID (int) size=4 index=18 flags=0x11\n"
                                                       "          m_PathID (SInt64) size=8 index=19 flags=0x11\n"
                                                       "  m_Groups (vector) size=-1 index=20 flags=0x0\n"
                                                       "    Array (Array) size=-1 index=21 array flags=0x0\n"
                                                       "      size (int) size=4 index=22 flags=0x0\n"
                                                       "      data (vector) size=-1 index=23 flags=0x0\n"
                                                       "        Array (Array) size=-1 index=24 array flags=0x0\n"
                                                       "          size (int) size=4 index=25 flags=0x0\n"
                                                       "          data (int) size=4 index=26 flags=0x0\n"
                                                       "  m_Masks (vector) size=-1 index=27 flags=0x0\n"
                                                       "    Array (Array) size=-1 index=28 array flags=0x0\n"
                                                       "      size (int) size=4 index=29 flags=0x0\n"
                                                       "      data (vector) size=-1 index=30 flags=0x0\n"
                                                       "        Array (Array) size=-1 index=31 array flags=0x0\n"
                                                       "          size (int) size=4 index=32 flags=0x0\n"
                                                       "          data (UInt8) size=1 index=33 flags=0x0\n"
                                                       "  m_After (int) size=4 index=34 flags=0x0\n");
}

namespace vectortransfertests
{
// Members as a later version reads them: the rank widened, a field added.
struct NewMember
{
    int32_t m_Rank = 0;
    EngineString m_Name;
    float m_Weight = 0.5f;

    static const char* GetTypeString() { return "Member"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Rank, "m_Rank");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct NewRoster
{
    std::vector<NewMember> m_Members;
    std::vector<std::vector<int32_t>> m_Groups;
    int32_t m_After = 0;

    static const char* GetTypeString() { return "Roster"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Members, "m_Members");
        transfer.Transfer(m_Groups, "m_Groups");
        transfer.Transfer(m_After, "m_After");
    }
};
} // namespace vectortransfertests

TEST(VectorTransfer, CheckedReadConvertsElementsOfAnotherLayout)
{
    using namespace vectortransfertests;
    RegisterAllowedTypeConversions();
    Roster sample = Roster::Sample();
    TypeTree tree;
    GenerateTree(sample, tree);
    dynamic_array<uint8_t> little = SampleBytes(false);
    dynamic_array<uint8_t> big = SampleBytes(true);

    Roster same;
    EXPECT_EQ(SafeRead(same, tree, little), little.size());
    EXPECT_TRUE(same == sample);

    for (bool swapped : {false, true})
    {
        NewRoster current;
        EXPECT_EQ(SafeRead(current, tree, swapped ? big : little, swapped ? kTransferOptionReadSwapped : 0),
                  little.size());
        ASSERT_EQ(current.m_Members.size(), 2u);
        EXPECT_EQ(current.m_Members[0].m_Rank, -2) << "a 16-bit rank widens with its sign";
        EXPECT_EQ(current.m_Members[0].m_Name, "ann");
        EXPECT_EQ(current.m_Members[1].m_Rank, 3);
        EXPECT_EQ(current.m_Members[1].m_Weight, 0.5f) << "absent from the data, keeps its default";
        EXPECT_EQ(current.m_Groups, sample.m_Groups);
        EXPECT_EQ(current.m_After, 0x2a);
    }
    ClearTypeConversions();
}

TEST(VectorTransfer, RemapVisitsReferencesInsideElements)
{
    using namespace vectortransfertests;
    FakeObjectService service;
    Roster value = Roster::Sample();
    const RemapFunctorTempRemapTable::RemapTable table = {{7, 70}};
    RemapFunctorTempRemapTable remap(table);
    PPtrRemapVisitor visitor(remap, true);
    visitor.Transfer(value, "Base");
    EXPECT_EQ(value.m_Members[0].m_Badge.m_InstanceID, 70);
    EXPECT_EQ(value.m_Members[1].m_Badge.m_InstanceID, 0);
    EXPECT_EQ(visitor.GetCurrentMetaFlags(), 0u);
}

// Each string takes at least its 4-byte count, so a count that cannot fit is refused before the
// vector grows.
TEST(VectorTransfer, CountsThatCannotFitAreRefused)
{
    struct Case
    {
        uint32_t count;
        bool checked;
    };
    for (const Case& c : {Case{0xffffffffu, false}, Case{3, false}, Case{0xffffffffu, true}})
    {
        dynamic_array<uint8_t> bytes = vectortransfertests::StoredBytes(false).U32(c.count).U32(0).U32(0).Get();
        LogCapture log;
        std::vector<EngineString> names = {EngineString("kept?")};
        if (c.checked)
        {
            std::vector<EngineString> layout;
            TypeTree tree;
            GenerateTree(layout, tree);
            SafeRead(names, tree, bytes);
        }
        else
        {
            ReadFromBytes<ReadTransfer>(names, bytes, 0);
        }
        EXPECT_TRUE(names.empty()) << c.count << " " << c.checked;
        EXPECT_GE(log.Count("is corrupted!"), 1) << c.count << " " << c.checked;
    }
}
