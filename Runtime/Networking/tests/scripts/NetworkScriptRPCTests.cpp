#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/BufferedRPC.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Networking/tests/scripts/NetworkScriptTestWorld.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace Game
{
using TessalyEngine::NetworkMessageInfo;
using TessalyEngine::NetworkPlayer;
using TessalyEngine::NetworkViewID;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

// What the scripts below heard, in order.
inline std::vector<std::string> s_Heard;

// Every scalar kind a remote call carries, and the arrays.
class RPCReceiver : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RPCReceiver, TessalyEngine::PravixBehaviour)
public:
    RPCReceiver() = default;
    void Take(int32_t number, float ratio, bool flag, pravix::String* text, NetworkPlayer player, NetworkViewID view,
              Vector3 position, Quaternion rotation, NetworkMessageInfo info)
    {
        s_Heard.push_back("Take");
        lastNumber = number;
        lastRatio = ratio;
        lastFlag = flag;
        lastText = text != nullptr ? text->ToUTF8() : "(null)";
        lastPlayer = player;
        lastView = view;
        lastPosition = position;
        lastRotation = rotation;
        lastInfo = info;
    }
    void TakeArrays(pravix::Array<uint8_t>* bytes, pravix::Array<int32_t>* numbers, pravix::Array<Vector3>* points)
    {
        s_Heard.push_back("TakeArrays " + std::to_string(bytes->Length()) + " " + std::to_string(numbers->Length()) +
                          " " + std::to_string(points->Length()));
        for (int32_t i = 0; i < bytes->Length(); ++i)
            s_Heard.push_back("byte " + std::to_string((*bytes)[i]));
        for (int32_t i = 0; i < numbers->Length(); ++i)
            s_Heard.push_back("int " + std::to_string((*numbers)[i]));
        for (int32_t i = 0; i < points->Length(); ++i)
            s_Heard.push_back("y " + std::to_string((*points)[i].y));
    }
    void TakeByte(uint8_t) { s_Heard.push_back("TakeByte"); }
    pravix::Routine Later()
    {
        s_Heard.push_back("Later begins");
        co_yield nullptr;
        s_Heard.push_back("Later resumes");
    }

    int32_t lastNumber = 0;
    float lastRatio = 0;
    bool lastFlag = false;
    std::string lastText;
    NetworkPlayer lastPlayer;
    NetworkViewID lastView;
    Vector3 lastPosition;
    Quaternion lastRotation;
    NetworkMessageInfo lastInfo;
};

// Hello with two numbers: a one-number call does not fit it.
class PairGreeter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PairGreeter, TessalyEngine::PravixBehaviour)
public:
    PairGreeter() = default;
    void Hello(int32_t a, int32_t b) { s_Heard.push_back("PairGreeter " + std::to_string(a + b)); }
};

class Greeter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Greeter, TessalyEngine::PravixBehaviour)
public:
    Greeter() = default;
    void Hello(int32_t a) { s_Heard.push_back(std::string(GetName()) + " " + std::to_string(a)); }
    virtual const char* GetName() const { return "Greeter"; }
};

class OtherGreeter : public Greeter
{
    PRAVIX_OBJECT(OtherGreeter, Greeter)
public:
    OtherGreeter() = default;
    const char* GetName() const override { return "OtherGreeter"; }
};

// Hello without the attribute.
class UnmarkedGreeter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UnmarkedGreeter, TessalyEngine::PravixBehaviour)
public:
    UnmarkedGreeter() = default;
    void Hello(int32_t a) { s_Heard.push_back("UnmarkedGreeter " + std::to_string(a)); }
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::RPCReceiver, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "RPCReceiver")
{
    c.Method("Take", &Game::RPCReceiver::Take).Attribute<TessalyEngine::RPC>();
    c.Method("TakeArrays", &Game::RPCReceiver::TakeArrays).Attribute<TessalyEngine::RPC>();
    c.Method("TakeByte", &Game::RPCReceiver::TakeByte).Attribute<TessalyEngine::RPC>();
    c.Method("Later", &Game::RPCReceiver::Later).Attribute<TessalyEngine::RPC>();
}
PRAVIX_DEFINE_CLASS(Game::PairGreeter, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "PairGreeter")
{
    c.Method("Hello", &Game::PairGreeter::Hello).Attribute<TessalyEngine::RPC>();
}
PRAVIX_DEFINE_CLASS(Game::Greeter, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Greeter")
{
    c.Method("Hello", &Game::Greeter::Hello).Attribute<TessalyEngine::RPC>();
}
PRAVIX_DEFINE_CLASS(Game::OtherGreeter, Game::Greeter, "Game.dll", "Game", "OtherGreeter") {}
PRAVIX_DEFINE_CLASS(Game::UnmarkedGreeter, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "UnmarkedGreeter")
{
    c.Method("Hello", &Game::UnmarkedGreeter::Hello);
}

namespace
{
using namespace networktests;

constexpr NetworkViewID kViewID{0, 7, kAllocatedViewID};

// The call's header as a sender writes it: the view id and the mode, without relay.
raknet::BitStream CallHeader(uint32_t mode)
{
    raknet::BitStream stream;
    NetworkViewID::Pack(kViewID, stream);
    const uint8_t bits = static_cast<uint8_t>(mode);
    stream.WriteBits(&bits, 3);
    return stream;
}

raknet::BitStream OneNumber(int32_t value)
{
    raknet::BitStream stream;
    NetworkStatePacker packer(stream, false);
    packer.SerializeInt(value);
    return stream;
}

// A server manager in the table over the managed engine, with a game object "Target" holding a network
// view and the scripts a test adds.
class ScriptRPCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Game::s_Heard.clear();
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
        m_World.EnableDelayedCalls();
        m_Target = CreateGameObjectWithComponents("Target", "Transform", "NetworkView", nullptr);
        m_View = static_cast<NetworkView*>(&m_Target->GetComponentAtIndex(1));
        m_View->SetViewID(kViewID);
        // Calls only: no state for the client, which has no such view.
        m_View->SetStateSynchronization(kStateSynchronizationOff);
        m_View->AddToManager();
    }
    void TearDown() override
    {
        DestroyGameObjectHierarchy(*m_Target);
        for (PravixScript* script : m_Scripts)
            Object::DestroyAndFree(script);
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }

    template <class Script> Script* Add()
    {
        auto* script = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        script->SetClassName("Game.dll", "Game", ManagedClassGetName(Script::StaticClass()));
        script->AwakeAfterLoad(kDidLoadFromCode);
        ScriptingManagerInstance()->AddScript(script->GetInstanceID());
        m_Scripts.push_back(script);
        std::string error;
        auto* behaviour = static_cast<PravixBehaviour*>(AddComponentByName(*m_Target, "PravixBehaviour", &error));
        EXPECT_NE(behaviour, nullptr) << error;
        behaviour->SetScript(script->GetInstanceID(), nullptr);
        return static_cast<Script*>(behaviour->GetInstance());
    }
    PravixBehaviour& Behaviour(size_t index)
    {
        size_t seen = 0;
        for (size_t i = 0; i < m_Target->GetComponentCount(); ++i)
            if (auto* script = dynamic_cast<PravixBehaviour*>(&m_Target->GetComponentAtIndex(i)))
                if (seen++ == index)
                    return *script;
        return *static_cast<PravixBehaviour*>(nullptr);
    }
    void Invoke(const char* name, raknet::BitStream parameters)
    {
        NetworkView::InvokeRPC(*m_Target, name, parameters, raknet::SystemAddress(), kViewID, 0, *m_View);
    }

    ManagedEngineWorld m_World;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>();
    GameObject* m_Target = nullptr;
    NetworkView* m_View = nullptr;
    std::vector<PravixScript*> m_Scripts;
};

TEST_F(ScriptRPCTest, TheFirstScriptWhoseInvocationSucceedsTakesTheCall)
{
    Add<Game::Greeter>();
    Add<Game::OtherGreeter>();
    LogCapture log;
    Invoke("Hello", OneNumber(5));
    EXPECT_EQ(Game::s_Heard, std::vector<std::string>{"Greeter 5"});
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ScriptRPCTest, AMismatchTriesTheNextScriptWithTheSameBytes)
{
    ExpectLoggedLine("Failed to invoke arriving RPC method because the parameters didn't match the function "
                     "declaration. 'Hello' of 'PairGreeter'.");
    Add<Game::PairGreeter>();
    Add<Game::Greeter>();
    LogCapture log;
    Invoke("Hello", OneNumber(9));
    EXPECT_EQ(Game::s_Heard, std::vector<std::string>{"Greeter 9"});
    EXPECT_EQ(log.Count("Failed to invoke arriving RPC method because the parameters didn't match the function "
                        "declaration. 'Hello' of 'PairGreeter'."),
              1);
}

TEST_F(ScriptRPCTest, AMethodWithoutTheAttributeStopsTheSearch)
{
    ExpectLoggedLine("RPC call failed because the function 'Hello' in 'UnmarkedGreeter' does not have the RPC "
                     "attribute. You need to add the RPC attribute in front of the function declaration");
    Add<Game::UnmarkedGreeter>();
    Add<Game::Greeter>();
    LogCapture log;
    Invoke("Hello", OneNumber(3));
    EXPECT_TRUE(Game::s_Heard.empty());
    EXPECT_EQ(log.Count("RPC call failed because the function 'Hello' in 'UnmarkedGreeter' does not have the RPC "
                        "attribute. You need to add the RPC attribute in front of the function declaration"),
              1);
}

TEST_F(ScriptRPCTest, NoScriptWithTheMethodIsReported)
{
    ExpectLoggedLine("RPC call failed because the function 'Missing' does not exist in any script attached to'Target'");
    Add<Game::Greeter>();
    LogCapture log;
    Invoke("Missing", OneNumber(3));
    EXPECT_EQ(log.Count("RPC call failed because the function 'Missing' does not exist in any script attached "
                        "to'Target'"),
              1);
}

TEST_F(ScriptRPCTest, ASingleByteParameterNeverMatchesAByteArrayDoes)
{
    ExpectLoggedLine("Failed to invoke arriving RPC method because the parameters didn't match the function "
                     "declaration. 'TakeByte' of 'RPCReceiver'.");
    Add<Game::RPCReceiver>();
    {
        LogCapture log;
        raknet::BitStream one;
        uint8_t byte = 7;
        NetworkStatePacker(one, false).SerializeByte(byte);
        Invoke("TakeByte", one);
        EXPECT_TRUE(Game::s_Heard.empty());
        EXPECT_EQ(log.Count("parameters didn't match the function declaration. 'TakeByte' of 'RPCReceiver'."), 1);
    }
    raknet::BitStream arrays;
    NetworkStatePacker packer(arrays, false);
    uint8_t bytes[] = {1, 200};
    int32_t count = 2;
    packer.SerializeInt(count);
    packer.SerializeBytes(bytes, sizeof(bytes));
    int32_t numbers[] = {-4};
    count = 1;
    packer.SerializeInt(count);
    packer.SerializeBytes(reinterpret_cast<uint8_t*>(numbers), sizeof(numbers));
    TessalyEngine::Vector3 points[] = {{1, 2, 3}, {4, 5, 6}};
    count = 2;
    packer.SerializeInt(count);
    packer.SerializeBytes(reinterpret_cast<uint8_t*>(points), sizeof(points));
    Invoke("TakeArrays", arrays);
    EXPECT_EQ(Game::s_Heard, (std::vector<std::string>{"TakeArrays 2 1 2", "byte 1", "byte 200", "int -4", "y 2.000000",
                                                       "y 5.000000"}));
}

TEST_F(ScriptRPCTest, AnArrayCountBeyondTheDataIsRefusedBeforeAllocating)
{
    ExpectLoggedLine("Failed to invoke arriving RPC method because the parameters didn't match the function "
                     "declaration. 'TakeArrays' of 'RPCReceiver'.");
    Add<Game::RPCReceiver>();
    for (int32_t count : {-1, 3, 0x7fffffff})
    {
        SCOPED_TRACE(count);
        Game::s_Heard.clear();
        LogCapture log;
        raknet::BitStream arrays;
        NetworkStatePacker packer(arrays, false);
        packer.SerializeInt(count);
        uint8_t two[] = {1, 2};
        packer.SerializeBytes(two, sizeof(two));
        Invoke("TakeArrays", arrays);
        EXPECT_TRUE(Game::s_Heard.empty());
        EXPECT_EQ(log.Count("parameters didn't match the function declaration. 'TakeArrays' of 'RPCReceiver'."), 1);
    }
}

TEST_F(ScriptRPCTest, AReturnedEnumeratorRunsAsACoroutine)
{
    Add<Game::RPCReceiver>();
    Invoke("Later", raknet::BitStream());
    EXPECT_EQ(Game::s_Heard, std::vector<std::string>{"Later begins"});
    EXPECT_FALSE(Behaviour(0).GetCoroutines().IsEmpty()) << "the coroutine waits for the next frame";
}

// Over loopback: a client calls the server's scripts through the layer.
class ScriptRPCOverTheLayer : public ScriptRPCTest
{
protected:
    void SetUp() override
    {
        ScriptRPCTest::SetUp();
        ASSERT_EQ(m_Client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
        ASSERT_TRUE(PumpUntil({m_Client.get(), m_Server.get()}, [&]
                              { return m_Client->GetPeerType() == kClientPeer && !m_Server->GetPlayers().empty(); }));
    }
    void TearDown() override
    {
        m_Client->Disconnect(100, true);
        ScriptRPCTest::TearDown();
    }
    void Send(const char* name, const raknet::BitStream& parameters, uint64_t timestamp)
    {
        raknet::SystemAddress server;
        ASSERT_TRUE(server.SetFromText("127.0.0.1", m_Server->GetListenPort()));
        ASSERT_TRUE(m_Client->GetPeer().RPC(name, &parameters, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                                            server, false, &timestamp));
    }

    Owned<NetworkManager> m_Client = NewReset<NetworkManager>();
};

TEST_F(ScriptRPCOverTheLayer, EveryParameterKindArrivesAndTheMessageInfoNamesTheSender)
{
    Game::RPCReceiver* receiver = Add<Game::RPCReceiver>();
    raknet::BitStream call = CallHeader(kRPCToServer);
    NetworkStatePacker packer(call, false);
    int32_t number = -123456;
    float ratio = 0.25f;
    bool flag = true;
    int32_t player = 3;
    NetworkViewID view{2, 900, kSceneViewID};
    Vector3f position(1, -2, 3);
    Quaternionf rotation(0, 0.5f, 0, 0.75f);
    packer.SerializeInt(number);
    packer.SerializeFloat(ratio, 0);
    packer.SerializeBool(flag);
    raknet::StringCompressor::Instance().EncodeString("über", 4096, call);
    packer.SerializeInt(player);
    packer.SerializeViewID(view);
    packer.SerializeVector3(position, 0);
    packer.SerializeQuaternion(rotation, 0);
    Send("Take", call, 123456);

    ASSERT_TRUE(PumpUntil({m_Client.get(), m_Server.get()}, [&] { return !Game::s_Heard.empty(); }));
    EXPECT_EQ(receiver->lastNumber, -123456);
    EXPECT_EQ(receiver->lastRatio, 0.25f);
    EXPECT_TRUE(receiver->lastFlag);
    EXPECT_EQ(receiver->lastText, "über");
    EXPECT_EQ(receiver->lastPlayer.index, 3);
    EXPECT_EQ(receiver->lastView.a, 2);
    EXPECT_EQ(receiver->lastView.b, 900);
    EXPECT_EQ(receiver->lastView.c, 1);
    EXPECT_EQ(receiver->lastPosition.y, -2.0f);
    EXPECT_EQ(receiver->lastRotation.y, 0.5f);
    EXPECT_EQ(receiver->lastRotation.w, 0.75f);
    EXPECT_DOUBLE_EQ(receiver->lastInfo.timestamp, 123.456);
    EXPECT_EQ(receiver->lastInfo.sender.index, m_Client->GetPlayerIndex());
    EXPECT_EQ(receiver->lastInfo.viewID.b, 7);
}

TEST_F(ScriptRPCOverTheLayer, ACallForAViewInADisabledGroupIsIgnored)
{
    Add<Game::Greeter>();
    m_View->SetGroup(3);
    m_Server->FindPlayer(m_Server->GetPlayers()[0].address)->receiveMask = ~(1u << 3);
    m_Server->SetDebugLevel(1);
    LogCapture log;
    raknet::BitStream call = CallHeader(kRPCToServer);
    int32_t value = 4;
    NetworkStatePacker(call, false).SerializeInt(value);
    Send("Hello", call, 1);
    ASSERT_TRUE(PumpUntil({m_Client.get(), m_Server.get()},
                          [&]
                          {
                              return log.Contains("RPC Hello is ignored since the group of the network view is "
                                                  "disabled.");
                          }));
    EXPECT_TRUE(Game::s_Heard.empty());
}

TEST_F(ScriptRPCOverTheLayer, ACallForAViewNobodyHasIsReported)
{
    ExpectLoggedLine("View ID AllocatedID: 99 not found during lookup. Strange behaviour may occur");
    ExpectLoggedLine("Could't invoke RPC function 'Hello' because the networkView 'AllocatedID: 99' doesn't exist");
    Add<Game::Greeter>();
    LogCapture log;
    raknet::BitStream call;
    NetworkViewID::Pack(NetworkViewID{0, 99, kAllocatedViewID}, call);
    const uint8_t mode = kRPCToServer;
    call.WriteBits(&mode, 3);
    Send("Hello", call, 1);
    ASSERT_TRUE(PumpUntil({m_Client.get(), m_Server.get()},
                          [&]
                          {
                              return log.Contains("Could't invoke RPC function 'Hello' because the networkView "
                                                  "'AllocatedID: 99' doesn't exist");
                          }));
}
TEST_F(ScriptRPCOverTheLayer, ACallForOnePlayerIsPassedOnWithoutItsRelayRequest)
{
    Add<Game::Greeter>();
    m_Server->GetPeer().RegisterAsRemoteProcedureCall("Hello", &NetworkView::ReceiveScriptRPC);
    std::vector<uint8_t> arrived;
    m_Client->GetPeer().RegisterAsRemoteProcedureCall(
        "Hello", [&](const raknet::RPCParameters& call)
        { arrived.assign(call.input, call.input + (call.numberOfBitsOfData + 7) / 8); });
    raknet::BitStream call = CallHeader(kRPCToPlayer);
    call.WriteBit(true);
    call.WriteI32(m_Client->GetPlayerIndex());
    int32_t value = 77;
    NetworkStatePacker(call, false).SerializeInt(value);
    Send("Hello", call, 1);
    ASSERT_TRUE(PumpUntil({m_Client.get(), m_Server.get()}, [&] { return !arrived.empty(); }));

    EXPECT_TRUE(Game::s_Heard.empty()) << "the server only passes it on";
    raknet::BitStream relayed(arrived.data(), arrived.size());
    NetworkViewID viewID;
    uint8_t mode = 0;
    bool relay = true;
    int32_t received = 0;
    ASSERT_TRUE(NetworkViewID::Unpack(viewID, relayed));
    ASSERT_TRUE(relayed.ReadBits(&mode, 3));
    ASSERT_TRUE(relayed.ReadBit(relay));
    NetworkStatePacker(relayed, true).SerializeInt(received);
    EXPECT_EQ(viewID, kViewID);
    EXPECT_EQ(mode, kRPCToPlayer);
    EXPECT_FALSE(relay);
    EXPECT_EQ(received, 77);
}

} // namespace
