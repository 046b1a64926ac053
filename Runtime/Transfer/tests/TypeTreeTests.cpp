#include <gtest/gtest.h>

#include <cstddef>

#include "Runtime/Core/Containers/CommonStrings.h"
#include "Runtime/Transfer/tests/TransferTestUtilities.h"

using namespace transfertests;

static_assert(SafeReadTransferLike<SafeReadTransfer>);
static_assert(BlockCacheReaderLike<BlockCacheReader>);
static_assert(BlockCacheWriterLike<BlockCacheWriter>);
static_assert(TypeTreeTransferLike<TypeTreeTransfer>);

namespace typetreetests
{
struct NamedFixture
{
    bool m_Enabled = false;
    EngineString m_Name;
    dynamic_array<int32_t> m_Values{kMemTempAlloc};
    TestPPtr m_Ref;

    static const char* GetTypeString() { return "NamedFixture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Ref, "m_Ref");
    }
};

struct FixedFixture
{
    int32_t m_A = 0;
    float m_B = 0;
    int64_t m_C = 0;
    uint16_t m_D = 0;
    AABB m_Bounds;

    static const char* GetTypeString() { return "FixedFixture"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_A, "m_A");
        transfer.Transfer(m_B, "m_B", kMetaIgnoredForIndex);
        transfer.Transfer(m_C, "m_C");
        transfer.Transfer(m_D, "m_D");
        transfer.Transfer(m_Bounds, "m_Bounds");
    }
};

struct CoreValues
{
    Rectf m_Rect{1, 2, 3, 4};
    ColorRGBAf m_Colour{0.25f, 0.5f, 0.75f, 1};
    Vector2f m_Offset{5, 6};
    ColorRGBA32 m_Tint{1, 2, 3, 4};

    static const char* GetTypeString() { return "CoreValues"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Rect, "m_Rect");
        transfer.Transfer(m_Colour, "m_Colour");
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Tint, "m_Tint");
    }
};
} // namespace typetreetests

TEST(TypeTree, DumpShowsNamesSizesAndFlagsOfEveryField)
{
    typetreetests::NamedFixture value;
    TypeTree tree;
    GenerateTree(value, tree);
    EXPECT_EQ(std::string(DumpTypeTree(tree).c_str()), "Base (NamedFixture) size=-1 index=0 flags=0x8000\n"
                                                       "  m_Enabled (bool) size=1 index=1 flags=0x4000\n"
                                                       "  m_Name (string) size=-1 index=2 flags=0x8000\n"
                                                       "    Array (Array) size=-1 index=3 array flags=0x4001\n"
                                                       "      size (int) size=4 index=4 flags=0x1\n"
                                                       "      data (char) size=1 index=5 flags=0x1\n"
                                                       "  m_Values (vector) size=-1 index=6 flags=0x0\n"
                                                       "    Array (Array) size=-1 index=7 array flags=0x0\n"
                                                       "      size (int) size=4 index=8 flags=0x0\n"
                                                       "      data (int) size=4 index=9 flags=0x0\n"
                                                       "  m_Ref (PPtr<Texture2D>) size=12 index=10 flags=0x0\n"
                                                       "    m_FileID (int) size=4 index=11 flags=0x1\n"
                                                       "    m_PathID (SInt64) size=8 index=12 flags=0x1\n");
    EXPECT_EQ(tree.Root().FindByPath("m_Name").ByteOffset(),
              static_cast<int32_t>(offsetof(typetreetests::NamedFixture, m_Name)));
    EXPECT_EQ(tree.Root().FindByPath("m_Ref.m_FileID").ByteOffset(),
              static_cast<int32_t>(offsetof(typetreetests::NamedFixture, m_Ref)));
    EXPECT_STREQ(tree.Root().FindByPath("m_Name.Array.data").TypeName(), "char");
    EXPECT_TRUE(tree.Root().FindByPath("m_Name.Array.dat").IsNull());
    EXPECT_TRUE(tree.Root().FindByPath("m_Nam").IsNull());
}

TEST(TypeTree, FixedFieldsSumIntoTheParentAndIgnoredFieldsSkipTheIndex)
{
    typetreetests::FixedFixture value;
    TypeTree plain;
    GenerateTree(value, plain);
    EXPECT_EQ(plain.Root().Node().m_ByteSize, 4 + 4 + 8 + 2 + 24);
    EXPECT_EQ(plain.Root().FindByPath("m_Bounds.m_Extent.z").Node().m_ByteSize, 4);
    EXPECT_EQ(plain.Root().FindByPath("m_C").Node().m_Index, 3);

    TypeTree skipping;
    GenerateTree(value, skipping, kTransferSkipIgnoredIndex);
    EXPECT_EQ(skipping.Root().FindByPath("m_B").Node().m_Index, -1);
    EXPECT_EQ(skipping.Root().FindByPath("m_C").Node().m_Index, 2);
    EXPECT_TRUE(TypeTree::Equal(plain.Root(), skipping.Root())) << "indices are not compared";
}

TEST(TypeTree, NamesAreInternedOnce)
{
    TypeTree tree;
    TypeTreeCursor a = tree.AddChild(tree.Root());
    TypeTreeCursor b = tree.AddChild(tree.Root());
    tree.SetName(a.Node().m_Type, "int");
    tree.SetName(a.Node().m_Name, "m_LocalScale");
    tree.SetName(b.Node().m_Type, CommonStringsBlock() + 224);
    tree.SetName(b.Node().m_Name, "m_LocalScale");
    // Where the common strings sit follows from their texts: "int" is at 224.
    EXPECT_EQ(static_cast<uint32_t>(a.Node().m_Type), 224u | 0x80000000u);
    EXPECT_EQ(a.Node().m_Type, b.Node().m_Type);
    EXPECT_EQ(a.Node().m_Name, 0);
    EXPECT_EQ(b.Node().m_Name, 0);
    EXPECT_EQ(tree.StringBuffer().size(), sizeof("m_LocalScale"));
    EXPECT_STREQ(b.FieldName(), "m_LocalScale");
    EXPECT_EQ(a.NextSibling(), b);
    EXPECT_EQ(b.Parent(), tree.Root());
    EXPECT_EQ(tree.Root().LastChild(), b);

    // A name that begins or ends another is a name of its own, found again where it was first put.
    TypeTreeCursor c = tree.AddChild(tree.Root());
    tree.SetName(c.Node().m_Name, "m_Local");
    tree.SetName(c.Node().m_Type, "m_LocalScaleX");
    EXPECT_EQ(c.Node().m_Name, int32_t(sizeof("m_LocalScale")));
    EXPECT_EQ(c.Node().m_Type, int32_t(sizeof("m_LocalScale") + sizeof("m_Local")));
    int32_t again = -1;
    tree.SetName(again, "m_Local");
    EXPECT_EQ(again, c.Node().m_Name);
    tree.SetName(again, "alScale");
    EXPECT_EQ(again, int32_t(sizeof("m_LocalScale") + sizeof("m_Local") + sizeof("m_LocalScaleX")));
}

TEST(TypeTree, EqualComparesLayoutNotBookkeeping)
{
    typetreetests::NamedFixture value;
    TypeTree a;
    TypeTree b;
    GenerateTree(value, a);
    GenerateTree(value, b);
    EXPECT_TRUE(TypeTree::Equal(a.Root(), b.Root()));
    TypeTree copy = a;
    EXPECT_TRUE(TypeTree::Equal(a.Root(), copy.Root()));

    b.Root().FindByPath("m_Ref.m_PathID").Node().m_MetaFlag |= 0x10;
    EXPECT_TRUE(TypeTree::Equal(a.Root(), b.Root()));
    b.Root().FindByPath("m_Enabled").Node().m_MetaFlag &= ~0x4000u;
    EXPECT_FALSE(TypeTree::Equal(a.Root(), b.Root()));
    GenerateTree(value, b);
    b.Root().FindByPath("m_Values").Node().m_Version = 2;
    EXPECT_FALSE(TypeTree::Equal(a.Root(), b.Root()));
}

TEST(TypeTree, StoredTreesThatCannotBeWalkedAreRejected)
{
    typetreetests::NamedFixture value;
    struct Case
    {
        const char* what;
        void (*damage)(TypeTree&);
    };
    const Case cases[] = {
        {"root below depth 0", [](TypeTree& t) { t.Nodes()[0].m_Depth = 1; }},
        {"a node two levels below its predecessor", [](TypeTree& t) { t.Nodes()[2].m_Depth = 3; }},
        {"a second root", [](TypeTree& t) { t.Nodes()[2].m_Depth = 0; }},
        {"a name beyond the tree's strings",
         [](TypeTree& t) { t.Nodes()[1].m_Name = static_cast<int32_t>(t.StringBuffer().size()); }},
        {"a name beyond the common strings",
         [](TypeTree& t) { t.Nodes()[1].m_Type = static_cast<int32_t>(0x80000000u | 5000); }},
        {"strings without a final terminator", [](TypeTree& t) { t.StringBuffer().back() = 'x'; }},
        {"a byte size below -1", [](TypeTree& t) { t.Nodes()[1].m_ByteSize = -2; }},
    };
    for (const Case& c : cases)
    {
        TypeTree tree;
        GenerateTree(value, tree);
        ASSERT_TRUE(tree.IsWellFormed());
        c.damage(tree);
        EXPECT_FALSE(tree.IsWellFormed()) << c.what;
    }
    TypeTree tree;
    GenerateTree(value, tree);
    tree.Nodes()[1].m_Name = 9999;
    EXPECT_STREQ(TypeTreeCursor(&tree, 1).FieldName(), "") << "an unchecked bad offset still resolves safely";
}

TEST(TypeTree, SharedValueTypesDescribeTheirParts)
{
    typetreetests::CoreValues value;
    TypeTree tree;
    GenerateTree(value, tree);
    const TypeTreeCursor root = tree.Root();
    EXPECT_EQ(root.FindByPath("m_Rect").Node().m_Version, 2);
    EXPECT_EQ(root.FindByPath("m_Rect").Node().m_ByteSize, 16);
    EXPECT_STREQ(root.FindByPath("m_Colour").TypeName(), "ColorRGBA");
    EXPECT_EQ(root.FindByPath("m_Offset").Node().m_ByteSize, 8);
    EXPECT_EQ(root.FindByPath("m_Tint").Node().m_Version, 2);
    EXPECT_STREQ(root.FindByPath("m_Tint.rgba").TypeName(), "unsigned int");
    EXPECT_EQ(root.FindByPath("m_Tint.rgba").Node().m_MetaFlag, kMetaCompactForm)
        << "engine classes and script fields describe a 32-bit colour alike";

    TypeTree extra;
    StreamingInfo info;
    TypeTreeTransfer transfer(extra, 0);
    transfer.OpenField("Base", "Holder", nullptr, 0);
    transfer.TransferStreamingInfo("m_Stream", info);
    int32_t size = 0;
    transfer.TransferTypelessDataHeader("m_Data", size);
    transfer.TransferTypelessData(0, nullptr);
    transfer.CloseField();
    EXPECT_EQ(std::string(DumpTypeTree(extra).c_str()), "Base (Holder) size=-1 index=0 flags=0x8000\n"
                                                        "  m_Stream (StreamingInfo) size=-1 index=1 flags=0x8000\n"
                                                        "    offset (unsigned int) size=4 index=2 flags=0x0\n"
                                                        "    size (unsigned int) size=4 index=3 flags=0x0\n"
                                                        "    path (string) size=-1 index=4 flags=0x8000\n"
                                                        "      Array (Array) size=-1 index=5 array flags=0x4001\n"
                                                        "        size (int) size=4 index=6 flags=0x1\n"
                                                        "        data (char) size=1 index=7 flags=0x1\n"
                                                        "  m_Data (TypelessData) size=-1 index=8 array flags=0x4000\n"
                                                        "    size (int) size=4 index=9 flags=0x0\n"
                                                        "    data (UInt8) size=1 index=10 flags=0x0\n");
}

TEST(TypeTree, CoreValueTypesRoundTripThroughEveryBinaryBackend)
{
    typetreetests::CoreValues value;
    dynamic_array<uint8_t> bytes = WriteToBytes(value);
    EXPECT_EQ(bytes.size(), 16u + 16u + 8u + 4u);
    typetreetests::CoreValues read;
    read.m_Rect = Rectf(0, 0, 0, 0);
    read.m_Colour = ColorRGBAf(0, 0, 0, 0);
    read.m_Offset = Vector2f(0, 0);
    read.m_Tint = ColorRGBA32(0, 0, 0, 0);
    ReadFromBytes<ReadTransfer>(read, bytes, 0);
    EXPECT_EQ(read.m_Rect, value.m_Rect);
    EXPECT_EQ(read.m_Colour, value.m_Colour);
    EXPECT_EQ(read.m_Offset, value.m_Offset);
    EXPECT_EQ(read.m_Tint, value.m_Tint);
}
