#include <gtest/gtest.h>

#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Transfer/TypeTree.h"

namespace
{
using namespace networktests;
using objecttransfertests::Bytes;
using objecttransfertests::StoredBytes;

NetworkAssetGUID Guid(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    NetworkAssetGUID guid;
    guid.data[0] = a;
    guid.data[1] = b;
    guid.data[2] = c;
    guid.data[3] = d;
    return guid;
}

TEST(NetworkManagerSettings, RoundTripInEveryBackendInGUIDOrder)
{
    Owned<NetworkManager> source = NewReset<NetworkManager>();
    source->SetDebugLevel(2);
    source->SetSendRate(30.0f);
    source->SetAssetToPrefab({{Guid(1, 2, 3, 9), PPtr<GameObject>(30)},
                              {Guid(1, 2, 3, 4), PPtr<GameObject>(10)},
                              {Guid(0, 9, 9, 9), PPtr<GameObject>(20)}});
    const Bytes bytes = objecttransfertests::Write(*source);
    // Two words of fields, a count and three entries of 28 bytes.
    ASSERT_EQ(bytes.size(), 12u + 3 * 28);
    // The GUIDs that differ only in "data[3]" go in its order, after the one with the smaller "data[0]".
    uint32_t lastWords[3];
    for (int entry = 0; entry < 3; ++entry)
        std::memcpy(&lastWords[entry], bytes.data() + 12 + 28 * entry + 12, 4);
    EXPECT_EQ(lastWords[1], 4u);
    EXPECT_EQ(lastWords[2], 9u);
    objecttransfertests::ExpectRoundTripInEveryBackend<NetworkManager>(
        *source,
        [](NetworkManager& read)
        {
            EXPECT_EQ(read.GetDebugLevel(), 2);
            EXPECT_EQ(read.GetSendRate(), 30.0f);
            ASSERT_EQ(read.GetAssetToPrefab().size(), 3u);
            EXPECT_EQ(read.GetAssetToPrefab().begin()->second.GetInstanceID(), 20);
            EXPECT_EQ(read.GetAssetToPrefab().rbegin()->second.GetInstanceID(), 30);
        });
}

TEST(NetworkManagerSettings, TheTypeTreeNamesTheMapAndItsMetaFlag)
{
    Owned<NetworkManager> manager = NewReset<NetworkManager>();
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*manager, tree, 0);
    const std::string dump = objecttransfertests::Dump(tree);
    for (const char* text : {"m_DebugLevel", "m_Sendrate", "m_AssetToPrefab", "data[3]", "PPtr<GameObject>"})
        EXPECT_NE(dump.find(text), std::string::npos) << text;
    TypeTreeCursor field = tree.Root().FirstChild().NextSibling().NextSibling();
    EXPECT_STREQ(field.FieldName(), "m_AssetToPrefab");
    EXPECT_STREQ(field.TypeName(), "map");
    EXPECT_EQ(field.Node().m_MetaFlag & 1u, 1u);
}

TEST(NetworkManagerSettings, HandMadeFixturesInBothByteOrdersKeepTheFirstOfTwoEqualGUIDs)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        float rate = 20.0f;
        uint32_t rateBits;
        std::memcpy(&rateBits, &rate, 4);
        StoredBytes stored(bigEndian);
        stored.U32(1).U32(rateBits).U32(2);
        stored.U32(5).U32(6).U32(7).U32(8).PPtr(41);
        stored.U32(5).U32(6).U32(7).U32(8).PPtr(42);
        Owned<NetworkManager> read = NewReset<NetworkManager>();
        EXPECT_EQ(objecttransfertests::Read(*read, stored.Get(), bigEndian), stored.Get().size());
        EXPECT_EQ(read->GetDebugLevel(), 1);
        EXPECT_EQ(read->GetSendRate(), 20.0f);
        ASSERT_EQ(read->GetAssetToPrefab().size(), 1u);
        EXPECT_EQ(read->GetAssetToPrefab().begin()->second.GetInstanceID(), 41);
        read->AwakeAfterLoad(kDidLoadFromCode);
        ASSERT_NE(read->FindAssetOfPrefab(41), nullptr);
        EXPECT_EQ(*read->FindAssetOfPrefab(41), Guid(5, 6, 7, 8));
    }
}

TEST(NetworkManagerSettings, ACountBeyondTheBytesIsRefused)
{
    StoredBytes stored(false);
    stored.U32(0).U32(0).U32(1000000);
    Owned<NetworkManager> read = NewReset<NetworkManager>();
    objecttransfertests::Read(*read, stored.Get(), false);
    EXPECT_TRUE(read->GetAssetToPrefab().empty());
}

// The manager as stored before it kept prefabs.
struct OldNetworkManagerLayout
{
    int32_t m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    static const char* GetTypeString() { return "NetworkManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DebugLevel, "m_DebugLevel");
        transfer.Transfer(m_Sendrate, "m_Sendrate");
    }
};

TEST(NetworkManagerSettings, TheConvertingReadOfAStoreWithoutTheMapKeepsTheCurrentOne)
{
    OldNetworkManagerLayout layout;
    TypeTree stored;
    objecttransfertests::StoredTree(layout, stored);
    Owned<NetworkManager> read = NewReset<NetworkManager>();
    read->SetAssetToPrefab({{Guid(1, 1, 1, 1), PPtr<GameObject>(7)}});
    const Bytes bytes = StoredBytes(false).U32(2).U32(0x41200000).Get();
    EXPECT_EQ(objecttransfertests::SafeRead(*read, stored, bytes), bytes.size());
    EXPECT_EQ(read->GetDebugLevel(), 2);
    EXPECT_EQ(read->GetSendRate(), 10.0f);
    ASSERT_EQ(read->GetAssetToPrefab().size(), 1u);
    EXPECT_EQ(read->GetAssetToPrefab().begin()->second.GetInstanceID(), 7);
}
} // namespace
