#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/RakNet/BitStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Networking/tests/scripts/NetworkScriptTestWorld.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/InternalCalls/BitStreamCalls.h"

namespace
{
using networktests::NewReset;
using networktests::Owned;
using TessalyEngine::NetworkPlayer;
using ManagedViewID = TessalyEngine::NetworkViewID;

std::string Text(pravix::String* text)
{
    return text == nullptr ? "<null>" : text->ToUTF8();
}

ManagedViewID Id(int32_t prefix, int32_t id, int32_t type)
{
    ManagedViewID viewID;
    viewID.a = prefix;
    viewID.b = id;
    viewID.c = type;
    return viewID;
}

// A server manager in its slot over the managed engine.
class NetworkValueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
    }
    void TearDown() override { SetGameManagerByIndex(kNetworkManager, nullptr); }

    ManagedEngineWorld m_World;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>();
};

TEST_F(NetworkValueTest, PlayersReadThisMachineForTheLocalIndexAndTheRecordsOtherwise)
{
    const NetworkPlayer local(m_Server->GetPlayerIndex());
    EXPECT_EQ(Text(local.GetIpAddress()), m_Server->GetLocalIPAddress());
    EXPECT_EQ(local.GetPort(), m_Server->GetListenPort());
    EXPECT_NE(local.GetPort(), 0);
    EXPECT_EQ(Text(local.GetGuid()), m_Server->GetLocalGUID());

    const NetworkPlayer absent(7);
    EXPECT_EQ(Text(absent.GetIpAddress()), "");
    EXPECT_EQ(absent.GetPort(), 0);
    EXPECT_EQ(Text(absent.GetGuid()), "0");

    EXPECT_EQ(NetworkPlayer::Unassigned().index, -1);
    EXPECT_EQ(Text(NetworkPlayer::Unassigned().ToString()), "-1");
    EXPECT_TRUE(local.Equals(pravix::BoxValue(NetworkPlayer(local.index))));
    EXPECT_FALSE(local.Equals(pravix::BoxValue(local.index))) << "an int of the same value is no player";
    EXPECT_FALSE(local.Equals(nullptr));
}

TEST_F(NetworkValueTest, APlayerMadeFromAnAddressIsUnassignedAndLogged)
{
    ExpectLoggedLine("A NetworkPlayer is not made from an address and port: it is unassigned.");
    LogCapture log;
    const NetworkPlayer player(pravix::Str("127.0.0.1"), 25000);
    EXPECT_EQ(player.index, -1) << "not player 0, which would pass for a real one";
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(NetworkValueTest, ViewIDsCompareHashAndNameAsTheNetworkLayerDoes)
{
    const ManagedViewID unassigned = ManagedViewID::GetUnassigned();
    EXPECT_EQ(unassigned.a | unassigned.b | unassigned.c, 0);
    EXPECT_EQ(Text(unassigned.ToString()), "AllocatedID: 0");
    EXPECT_EQ(Text(Id(3, 5, 1).ToString()), "SceneID: 5 Level Prefix: 3");
    EXPECT_EQ(Id(1, 2, 3).GetHashCode(), 0);
    EXPECT_FALSE(Id(1, 5, 1) == Id(2, 5, 1)) << "the level prefix counts";
    EXPECT_TRUE(ManagedViewID() == unassigned);
    EXPECT_TRUE(Id(1, 5, 1).Equals(pravix::BoxValue(Id(1, 5, 1))));
    EXPECT_FALSE(Id(0, 0, 0).Equals(pravix::BoxValue(NetworkPlayer(0))));

    const NetworkViewID allocated = m_Server->AllocateViewID();
    const ManagedViewID mine = Id(int32_t(allocated.m_LevelPrefix), int32_t(allocated.m_ID), int32_t(allocated.m_Type));
    EXPECT_TRUE(mine.GetIsMine());
    EXPECT_EQ(mine.GetOwner().index, m_Server->GetPlayerIndex());
    EXPECT_FALSE(Id(0, 9999, 0).GetIsMine()) << "an id of no batch";
}

TEST_F(NetworkValueTest, FindGivesTheViewsManagedObjectOrNullWithoutALog)
{
    GameObject* target = CreateGameObjectWithComponents("Target", "Transform", "NetworkView", nullptr);
    auto* view = static_cast<::NetworkView*>(&target->GetComponentAtIndex(1));
    NetworkViewID id;
    id.m_ID = 5;
    id.m_Type = kSceneViewID;
    view->SetViewID(id);
    view->AddToManager();

    pravix::Object* found = TessalyEngine::NetworkView::Find(Id(0, 5, 1));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(ManagedObjectGetNative(found), view);
    LogCapture log;
    EXPECT_EQ(TessalyEngine::NetworkView::Find(Id(0, 6, 1)), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    DestroyGameObjectHierarchy(*target);
}

TEST_F(NetworkValueTest, AMessageWithoutAViewLogsEachTimeItIsAskedForOne)
{
    ExpectLoggedLine("The message carries no network view: its view id is unassigned.");
    const TessalyEngine::NetworkMessageInfo none;
    EXPECT_EQ(none.GetTimestamp(), 0.0);
    EXPECT_EQ(none.GetSender().index, 0);
    LogCapture log;
    EXPECT_EQ(none.GetNetworkView(), nullptr);
    EXPECT_EQ(none.GetNetworkView(), nullptr);
    EXPECT_EQ(log.Entries().size(), 2u);

    log.Clear();
    TessalyEngine::NetworkMessageInfo unknown;
    unknown.viewID = Id(0, 77, 1);
    EXPECT_EQ(unknown.GetNetworkView(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "an id without a view is no error";
}

TEST_F(NetworkValueTest, APingOfLoopbackFinishesAndADestroyedOneReadsNotDone)
{
    pravix::Ref<TessalyEngine::Ping> ping = pravix::New<TessalyEngine::Ping>(pravix::Str("127.0.0.1"));
    for (int i = 0; i < 5000 && !ping->GetIsDone(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ping->GetIsDone());
    ping->DestroyPing();
    EXPECT_EQ(ping->m_NativeRecord, 0);
    EXPECT_FALSE(ping->GetIsDone());
    ping->DestroyPing();
}
// A script's stream as the engine lends it for one serialisation: its packer in the first field.
pravix::Ref<TessalyEngine::BitStream> Lent(NetworkStatePacker& packer)
{
    pravix::Ref<TessalyEngine::BitStream> stream = pravix::New<TessalyEngine::BitStream>();
    stream->m_NativeRecord = reinterpret_cast<intptr_t>(&packer);
    return stream;
}

std::string Raised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (pravix::Exception* exception)
    {
        return std::string(exception->GetClass()->name) + ": " + Text(exception->GetMessage());
    }
    return "";
}

// The stream's calls go through the managed engine's internal calls, which its world registers.
class BitStreamTest : public testing::Test
{
protected:
    ManagedEngineWorld m_World;
};

TEST_F(BitStreamTest, ValuesTakeTheirPackedSizes)
{
    raknet::BitStream bits;
    NetworkStatePacker packer(bits, false);
    pravix::Ref<TessalyEngine::BitStream> stream = Lent(packer);
    EXPECT_TRUE(stream->GetIsWriting());
    int32_t seven = 7;
    TessalyEngine::InternalCalls::BitStreamSerializeBool(stream.Get(), &seven);
    EXPECT_EQ(seven, 1);
    EXPECT_EQ(bits.GetNumberOfBitsUsed(), 1u);
    bool bit = false;
    ASSERT_TRUE(bits.ReadBit(bit));
    EXPECT_TRUE(bit);

    struct Case
    {
        ManagedViewID id;
        uint32_t bits;
    };
    const Case cases[] = {{Id(3, 5, 1), 16}, {Id(16, 5, 1), 32}, {Id(0, 16383, 0), 16}, {Id(0, 16384, 0), 32}};
    for (const Case& c : cases)
    {
        const uint32_t before = bits.GetNumberOfBitsUsed();
        ManagedViewID id = c.id;
        stream->Serialize(id);
        EXPECT_EQ(bits.GetNumberOfBitsUsed() - before, c.bits) << c.id.a << " " << c.id.b;
    }
}

TEST_F(BitStreamTest, AViewIDBeyondThePackedFormsIsRefusedAndWritesNothing)
{
    raknet::BitStream bits;
    NetworkStatePacker packer(bits, false);
    pravix::Ref<TessalyEngine::BitStream> stream = Lent(packer);
    ManagedViewID huge = Id(0, 1 << 30, 0);
    EXPECT_EQ(Raised([&] { stream->Serialize(huge); }).rfind("ArgumentException: ", 0), 0u);
    EXPECT_EQ(bits.GetNumberOfBitsUsed(), 0u);
}

TEST_F(BitStreamTest, AFloatWithinTheDefaultDeltaOfThePreviousStateGoesAsUnchanged)
{
    const std::vector<uint8_t> none;
    std::vector<uint8_t> previous;
    raknet::BitStream first;
    NetworkStatePacker firstPacker(first, false, none, previous);
    float value = 1.0f;
    Lent(firstPacker)->Serialize(value);

    struct Case
    {
        float maxDelta;
        uint32_t bits;
    };
    for (const Case& c : {Case{TessalyEngine::BitStream::kDefaultMaxDelta, 1}, Case{0.0f, 33}})
    {
        std::vector<uint8_t> record;
        raknet::BitStream bits;
        NetworkStatePacker packer(bits, false, previous, record);
        float next = 1.000005f;
        Lent(packer)->Serialize(next, c.maxDelta);
        EXPECT_EQ(bits.GetNumberOfBitsUsed(), c.bits) << c.maxDelta;
        EXPECT_EQ(record == previous, c.bits == 1) << "an unchanged float keeps the previous value";
    }
}

TEST_F(BitStreamTest, StringsAndBoolsReadBackAsWritten)
{
    raknet::BitStream bits;
    {
        NetworkStatePacker writer(bits, false);
        pravix::Ref<TessalyEngine::BitStream> stream = Lent(writer);
        pravix::Ref<pravix::String> text = pravix::Str("Tide \xC3\xA9");
        stream->Serialize(text);
        bool flag = true;
        stream->Serialize(flag);
    }
    NetworkStatePacker reader(bits, true);
    pravix::Ref<TessalyEngine::BitStream> stream = Lent(reader);
    EXPECT_TRUE(stream->GetIsReading());
    pravix::Ref<pravix::String> text;
    stream->Serialize(text);
    EXPECT_EQ(Text(text.Get()), "Tide \xC3\xA9");
    bool flag = false;
    stream->Serialize(flag);
    EXPECT_TRUE(flag);
}

TEST_F(BitStreamTest, AStreamWithoutAPackerRaises)
{
    pravix::Ref<TessalyEngine::BitStream> stream = pravix::New<TessalyEngine::BitStream>();
    int32_t number = 1;
    EXPECT_EQ(Raised([&] { stream->Serialize(number); }), "NullReferenceException: CHECK_PTR");
    EXPECT_EQ(Raised([&] { stream->GetIsReading(); }), "NullReferenceException: CHECK_PTR");
}
} // namespace
