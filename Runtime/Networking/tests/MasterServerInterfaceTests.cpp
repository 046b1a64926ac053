#include <gtest/gtest.h>

#include <cstring>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

double s_Now = 100.0;
double FakeNow()
{
    return s_Now;
}

// A master server on the layer: it keeps the requests it gets and answers as it is told.
struct TestMasterServer
{
    raknet::Peer peer;
    std::vector<raknet::DatabaseRequest> requests;
    std::vector<raknet::SystemAddress> clients;

    TestMasterServer() { EXPECT_TRUE(peer.Startup(8, 0, "127.0.0.1")); }
    raknet::SystemAddress Address() const
    {
        raknet::SystemAddress address;
        address.SetFromText("127.0.0.1", peer.GetBoundPort());
        return address;
    }
    void Poll()
    {
        while (raknet::Packet* packet = peer.Receive())
        {
            if (packet->length > 0 && packet->data[0] == raknet::kNewIncomingConnectionMessage)
                clients.push_back(packet->systemAddress);
            raknet::BitStream stream(packet->data, packet->length);
            raknet::DatabaseRequest request;
            if (request.Read(stream))
                requests.push_back(request);
            peer.DeallocatePacket(packet);
        }
    }
    int Count(uint8_t identifier) const
    {
        int count = 0;
        for (const raknet::DatabaseRequest& request : requests)
            count += request.identifier == identifier;
        return count;
    }
    bool Send(const raknet::BitStream& stream, const raknet::SystemAddress& to)
    {
        return peer.Send(stream, raknet::kHighPriority, raknet::kReliableOrdered, 0, to, false);
    }
};

raknet::DatabaseRow HostRow(const char* name, const std::vector<uint8_t>& addresses, const char* guid)
{
    raknet::DatabaseRow row;
    row.cells.resize(13);
    row.cells[4] = raknet::DatabaseCell::Number(1);
    row.cells[5] = raknet::DatabaseCell::Text(name);
    row.cells[6] = raknet::DatabaseCell::Number(2.9);
    row.cells[7] = raknet::DatabaseCell::Number(8);
    row.cells[8] = raknet::DatabaseCell::Number(0);
    row.cells[9] = raknet::DatabaseCell::Binary(addresses.data(), addresses.size());
    row.cells[10] = raknet::DatabaseCell::Number(25000);
    if (guid != nullptr)
        row.cells[12] = raknet::DatabaseCell::Text(guid);
    return row;
}

std::vector<uint8_t> Addresses(std::initializer_list<const char*> texts, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    size_t at = 0;
    for (const char* text : texts)
    {
        std::memcpy(bytes.data() + at, text, std::strlen(text));
        at += 16;
    }
    return bytes;
}

class MasterServerInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Now = 100.0;
        m_Interface->SetRealTimeClock(&FakeNow);
        m_Interface->SetMasterServerAddress(m_MasterServer.Address());
        SetGameManagerByIndex(kMasterServerInterfaceManager, m_Interface.get());
        SetGameManagerByIndex(kNetworkManager, m_Manager.get());
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kNetworkManager, nullptr);
        SetGameManagerByIndex(kMasterServerInterfaceManager, nullptr);
    }
    bool Pump(const std::function<bool()>& condition, std::initializer_list<NetworkManager*> more = {},
              int timeoutMs = 3000)
    {
        return PumpUntil(
            {m_Manager.get()},
            [&]
            {
                for (NetworkManager* manager : more)
                    PumpUntil({manager}, [] { return true; });
                m_Interface->NetworkUpdate();
                m_MasterServer.Poll();
                return condition();
            },
            timeoutMs);
    }
    void Reply(const std::vector<raknet::DatabaseRow>& rows)
    {
        raknet::DatabaseTable table;
        table.columnTypes.assign(13, raknet::kNumericColumn);
        for (int text : {5, 11, 12})
            table.columnTypes[text] = raknet::kTextColumn;
        table.columnTypes[9] = raknet::kBinaryColumn;
        table.columnNames.assign(13, "column");
        table.rows = rows;
        raknet::BitStream reply;
        reply.WriteByte(raknet::kDatabaseQueryReplyMessage);
        table.Serialize(reply);
        ASSERT_TRUE(m_MasterServer.Send(reply, m_MasterServer.clients.back()));
    }

    MessageLog m_Messages;
    TestMasterServer m_MasterServer;
    Owned<MasterServerInterface> m_Interface = NewReset<MasterServerInterface>();
    Owned<NetworkManager> m_Manager = NewReset<NetworkManager>();
};

TEST_F(MasterServerInterfaceTest, AnEmptyGameTypeSendsNoQueryButMovesTheQueryTime)
{
    LogCapture log;
    s_Now = 150.0;
    m_Interface->QueryHostList("");
    EXPECT_TRUE(log.Contains("Empty game type given in QueryHostList(), aborting query."));
    EXPECT_EQ(m_Interface->GetLastQueryTime(), 150.0);
    EXPECT_FALSE(m_Interface->GetQueryPeer().IsActive());
}

TEST_F(MasterServerInterfaceTest, OneQueryFollowsTheConnectionAndTheReplyKeepsTheWellFormedRows)
{
    m_Interface->QueryHostList("race");
    m_Interface->QueryHostList("race"); // dropped: the first still connects
    ASSERT_TRUE(Pump([&] { return m_MasterServer.Count(raknet::kDatabaseQueryRequestMessage) == 1; }));
    EXPECT_EQ(m_MasterServer.requests[0].tableName, "race");
    EXPECT_EQ(m_MasterServer.requests[0].version, (raknet::DatabaseProtocolVersion{2, 0, 0}));

    LogCapture log;
    Reply({HostRow("one", Addresses({"10.0.0.1", "10.0.0.2"}, 48), "11"), HostRow("two", Addresses({}, 16), "12"),
           HostRow("no guid", Addresses({"10.0.0.3"}, 16), nullptr), HostRow("odd", Addresses({}, 20), "13")});
    ASSERT_TRUE(Pump([&] { return m_Messages.Count(nullptr, "OnMasterServerEvent") == 1; }));
    const std::vector<HostData>& hosts = m_Interface->GetHostList();
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[0].gameName, "one");
    EXPECT_EQ(hosts[0].gameType, "race");
    EXPECT_EQ(hosts[0].IP, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(hosts[0].connectedPlayers, 2);
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_EQ(hosts[0].guid, "11");
    EXPECT_TRUE(hosts[1].IP.empty());
    EXPECT_EQ(hosts[2].gameName, "odd");
    EXPECT_TRUE(hosts[2].IP.empty());
    EXPECT_EQ(log.Count("Received malformed data in the host list from the master server"), 1);
    EXPECT_TRUE(log.Contains("Malformed data inside IP information packet. Size was 20.000000"));
    EXPECT_EQ(m_Messages.For(nullptr, "OnMasterServerEvent")[0].argument, kHostListReceived);
}

TEST_F(MasterServerInterfaceTest, AHostRegistersOnceAndCountsItselfAmongItsPlayers)
{
    ASSERT_EQ(m_Manager->InitializeServer(8, 0), 0);
    std::vector<Owned<NetworkManager>> clients;
    for (int i = 0; i < 3; ++i)
    {
        clients.push_back(NewReset<NetworkManager>());
        NetworkManager& client = *clients.back();
        ASSERT_EQ(client.Connect("127.0.0.1", m_Manager->GetListenPort(), ""), 0);
        ASSERT_TRUE(Pump([&] { return client.GetPeerType() == kClientPeer; }, {&client}));
    }
    m_Interface->RegisterHost("race", "my game", "come");
    ASSERT_TRUE(Pump([&] { return m_MasterServer.Count(raknet::kDatabaseUpdateRowMessage) == 1; }));
    s_Now += 1.0;
    m_Interface->RegisterHost("race", "my game", "come");
    const raknet::DatabaseRequest& update = m_MasterServer.requests[0];
    EXPECT_FALSE(update.hasRowID);
    ASSERT_EQ(update.cells.size(), 8u);
    EXPECT_EQ(update.cells[1].cell.GetText(), "my game");
    EXPECT_EQ(update.cells[2].columnName, "Connected players");
    EXPECT_EQ(update.cells[2].cell.number, 4);
    EXPECT_EQ(update.cells[3].cell.number, 9);
    EXPECT_EQ(update.cells[6].cell.number, m_Manager->GetListenPort());
    EXPECT_TRUE(m_Interface->IsRegistered());

    // Confirmed with an identifier; an unchanged host sends no periodic update, a changed one does.
    raknet::BitStream confirmed;
    confirmed.WriteByte(200);
    confirmed.WriteU32(77);
    ASSERT_TRUE(m_MasterServer.Send(confirmed, m_MasterServer.clients.back()));
    ASSERT_TRUE(Pump([&] { return m_Interface->GetHostIdentifier() == 77; }));
    s_Now += 11.0;
    Pump([] { return false; }, {}, 200);
    EXPECT_EQ(m_MasterServer.Count(raknet::kDatabaseUpdateRowMessage), 1);
    // The interface is the server's: a client of this same process leaves without it.
    SetGameManagerByIndex(kMasterServerInterfaceManager, nullptr);
    clients.back()->Disconnect(200, true);
    clients.pop_back();
    SetGameManagerByIndex(kMasterServerInterfaceManager, m_Interface.get());
    ASSERT_TRUE(Pump([&] { return m_MasterServer.Count(raknet::kDatabaseUpdateRowMessage) == 2; }));
    EXPECT_TRUE(m_MasterServer.requests.back().hasRowID);
    EXPECT_EQ(m_MasterServer.requests.back().rowID, 77u);
    EXPECT_EQ(m_MasterServer.requests.back().cells[2].cell.number, 3);
}

TEST_F(MasterServerInterfaceTest, ANATAssistedHostSetsTheNATCell)
{
    ASSERT_EQ(m_Manager->InitializeServer(8, 0, true), 0);
    m_Interface->RegisterHost("race", "behind a router", "");
    ASSERT_TRUE(Pump([&] { return m_MasterServer.Count(raknet::kDatabaseUpdateRowMessage) == 1; }));
    const raknet::DatabaseRequest& update = m_MasterServer.requests[0];
    ASSERT_EQ(update.cells.size(), 8u);
    EXPECT_EQ(update.cells[0].columnName, "NAT");
    EXPECT_EQ(update.cells[0].cell.number, 1);
}

TEST_F(MasterServerInterfaceTest, ARedirectOnAClientQueriesTheNewMasterServer)
{
    m_Interface->QueryHostList("race");
    ASSERT_TRUE(Pump([&] { return m_MasterServer.Count(raknet::kDatabaseQueryRequestMessage) == 1; }));
    TestMasterServer next;
    raknet::SystemAddress facilitator;
    facilitator.SetFromText("127.0.0.1", 1);
    raknet::BitStream redirect;
    redirect.WriteByte(201);
    next.Address().Write(redirect);
    facilitator.Write(redirect);
    ASSERT_TRUE(m_MasterServer.Send(redirect, m_MasterServer.clients.back()));
    ASSERT_TRUE(Pump(
        [&]
        {
            next.Poll();
            return next.Count(raknet::kDatabaseQueryRequestMessage) == 1;
        }));
    EXPECT_EQ(next.requests[0].tableName, "race");
    EXPECT_EQ(m_Interface->GetMasterServerAddress(), next.Address());
}

TEST_F(MasterServerInterfaceTest, TheMasterServersOtherAnswersAreLoggedAndReported)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        const char* logged;
        const char* message;
        int64_t argument;
    };
    const Case cases[] = {
        {{raknet::kDatabaseUnknownTableMessage}, "Unkown game type", nullptr, 0},
        {{raknet::kDatabaseIncorrectPasswordMessage}, "Incorrect master server password", nullptr, 0},
        {{202, 0, 0, 0, 2, 'h', 'i'}, "Message from master server: hi", nullptr, 0},
        {{202, 0xFF, 0xFF, 0xFF, 0xFF, 'h'}, "Unknown message from master server", nullptr, 0},
        {{raknet::kConnectionBannedMessage},
         "Temporarily banned from the master server",
         "OnFailedToConnectToMasterServer",
         22},
        {{raknet::kConnectionLostMessage}, "Connection with master server lost", "OnDisconnectedFromMasterServer", 20},
        {{99}, "Unknown message from master server", nullptr, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logged);
        MessageLog messages;
        LogCapture log;
        raknet::Packet packet;
        packet.bytes = c.bytes;
        packet.data = packet.bytes.data();
        packet.length = uint32_t(packet.bytes.size());
        packet.systemAddress = m_MasterServer.Address();
        m_Interface->ProcessPacket(packet);
        EXPECT_TRUE(log.Contains(c.logged));
        if (c.message != nullptr)
        {
            ASSERT_EQ(messages.Count(nullptr, c.message), 1);
            EXPECT_EQ(messages.For(nullptr, c.message)[0].argument, c.argument);
        }
    }
}
} // namespace
