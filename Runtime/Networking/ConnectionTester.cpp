#include "Runtime/Networking/ConnectionTester.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"

namespace connectiontesterdetail
{
constexpr double kTestTimeout = 61.0;

// The detected NAT type the service answers, as the status the manager reports.
int32_t StatusOfNATType(uint8_t natType)
{
    switch (natType)
    {
    case 0:
        return 2;
    case 1:
        return 7;
    case 2:
        return 8;
    case 3:
        return 5;
    case 4:
        return 6;
    default:
        return ConnectionTester::kTestError;
    }
}
} // namespace connectiontesterdetail

ConnectionTester::ConnectionTester(const raknet::SystemAddress& testerAddress, uint16_t listenPort,
                                   const std::string& bindAddress)
    : m_Address(testerAddress), m_ListenPort(listenPort), m_BindAddress(bindAddress),
      m_Peer(std::make_unique<raknet::Peer>())
{
}

ConnectionTester::~ConnectionTester() = default;

bool ConnectionTester::Start(Kind kind, double now)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0, m_BindAddress.c_str()))
        return false;
    m_Kind = kind;
    m_StartTime = now;
    m_Status = kUndetermined;
    return m_Peer->Connect(m_Address.AddressText().c_str(), m_Address.port, "", 12, 500);
}

void ConnectionTester::EndTest(int32_t status)
{
    m_Status = status;
    m_Kind = kNoTest;
    m_Peer->Shutdown(200, 0, raknet::kLowPriority);
}

void ConnectionTester::ReportConnectedBack()
{
    EndTest(kConnectedBack);
}

int32_t ConnectionTester::Update(double now)
{
    if (m_Kind > kNoTest && now - m_StartTime >= connectiontesterdetail::kTestTimeout)
    {
        LogString("Timeout during connection test");
        m_Kind = kNoTest;
        m_Status = kTestError;
        return m_Status;
    }
    if (!m_Peer->IsActive() || m_Kind <= kNoTest)
        return m_Status;
    while (raknet::Packet* packet = m_Peer->Receive())
    {
        const std::string address = m_Address.ToString();
        switch (packet->data[0])
        {
        case raknet::kConnectionRequestAcceptedMessage:
            RequestTest();
            break;
        case raknet::kAlreadyConnectedMessage:
            NetworkLogInfo(nullptr, "Already connected to connection tester, attempting to trigger new test.");
            RequestTest();
            break;
        case raknet::kConnectionAttemptFailedMessage:
            NetworkLogInfo(nullptr, "Failed to connect to connection tester at %s", address.c_str());
            EndTest(kTestError);
            break;
        case raknet::kNoFreeIncomingConnectionsMessage:
            NetworkLogError(nullptr, "The connection tester is not accepting new connections, test finished.");
            EndTest(kTestError);
            break;
        case raknet::kDisconnectionNotificationMessage:
            NetworkLogInfo(nullptr, "Disconnected from connection tester.");
            EndTest(kTestError);
            break;
        case raknet::kConnectionLostMessage:
            NetworkLogError(nullptr, "Lost connection to connection tester.");
            EndTest(kTestError);
            break;
        case raknet::kConnectionBannedMessage:
            NetworkLogInfo(nullptr, "The connection tester has banned this connection.");
            EndTest(kTestError);
            break;
        case kNATTypeDetectionResultMessage:
        {
            int32_t status = packet->length > 1 ? connectiontesterdetail::StatusOfNATType(packet->data[1]) : kTestError;
            if (status == kTestError)
                NetworkLogError(nullptr, "Connection Tester returned invalid NAT type.");
            EndTest(status);
            break;
        }
        case kConnectionTestFailedMessage:
            EndTest(kConnectBackFailed);
            break;
        default:
            NetworkLogInfo(nullptr, "Received invalid message type %d from connection tester at %s", packet->data[0],
                           packet->systemAddress.ToString().c_str());
            break;
        }
        m_Peer->DeallocatePacket(packet);
        if (!m_Peer->IsActive())
            break;
    }
    return m_Status;
}

void ConnectionTester::RequestTest()
{
    raknet::BitStream request;
    if (m_Kind == kNATTypeDetection)
    {
        NetworkLogInfo(nullptr, "Starting NAT connection test.");
        request.WriteByte(kNATTypeDetectionRequestMessage);
    }
    else
    {
        request.WriteByte(kConnectionTestRequestMessage);
        request.WriteI32(m_ListenPort);
        NetworkLogInfo(nullptr, "Connection Tester requesting test on external IP and port %d", m_ListenPort);
    }
    m_Peer->Send(request, raknet::kHighPriority, raknet::kReliable, 0, m_Address, false);
}
