#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"

namespace networkdispatchdetail
{
void EngineError(const std::string& message)
{
    ErrorString(message.c_str());
}

void EngineLog(const std::string& message)
{
    LogString(message.c_str());
}

// Bytes of the relay envelope before the client's own message: 135 and the client's address.
constexpr uint32_t kRelayHeaderBytes = 7;
constexpr uint32_t kTimestampBytes = 9;

} // namespace networkdispatchdetail

void NetworkManager::LoadPacketIntoStream()
{
    m_MessageStream.SetData(m_Packet->data, m_Packet->length);
}

void NetworkManager::ProcessPacket(uint8_t identifier)
{
    using namespace networkdispatchdetail;
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    const std::string senderText = sender.ToString();
    switch (identifier)
    {
    case raknet::kUnconnectedPingMessage:
        return;
    case raknet::kRemoteProcedureCallMessage:
    {
        std::string error = m_Peer->HandleRPCPacket(m_Packet->data, m_Packet->length, sender);
        if (!error.empty())
            NetworkLogError(this, "%s", error.c_str());
        return;
    }
    case raknet::kConnectionRequestAcceptedMessage:
        ProcessConnectionAccepted();
        return;
    case raknet::kConnectionAttemptFailedMessage:
    case raknet::kAlreadyConnectedMessage:
    case raknet::kNoFreeIncomingConnectionsMessage:
    case raknet::kPublicKeyMismatchMessage:
    case raknet::kConnectionBannedMessage:
    case raknet::kInvalidPasswordMessage:
        ReportConnectFailure(identifier);
        return;
    case raknet::kNewIncomingConnectionMessage:
        ProcessIncomingConnection();
        return;
    case raknet::kDisconnectionNotificationMessage:
    case raknet::kConnectionLostMessage:
        ProcessDisconnection();
        return;
    case raknet::kModifiedPacketMessage:
        EngineError("A packet has been tampered with in transit.");
        return;
    case raknet::kPongMessage:
        EngineLog(FormatToString("Received pong from %s", senderText.c_str()));
        if (m_PendingInternalNATConnection)
        {
            m_PendingInternalNATConnection = false;
            ConnectAsClient(sender.AddressText().c_str(), sender.port, m_ServerPassword);
        }
        return;
    case raknet::ID_NAT_TARGET_NOT_CONNECTED:
    case raknet::ID_NAT_CONNECTION_TO_TARGET_LOST:
    case kNATPunchthroughFailedMessage:
        ReportNATFailure(identifier);
        return;
    case kNATPunchthroughSucceededMessage:
        ProcessNATPunchthroughSucceeded();
        return;
    case kStateUpdateMessage:
    case kInitialStateMessage:
        LoadPacketIntoStream();
        ReceiveStateUpdate(sender);
        return;
    case kPlayerIDMessage:
        ReceivePlayerID();
        return;
    case kRemoveRPCsMessage:
        if (m_PeerType != kServerPeer)
            break;
        ReceiveRemoveRPCs();
        return;
    case kClientInitMessage:
        if (m_PeerType != kServerPeer)
            break;
        LoadPacketIntoStream();
        m_MessageStream.IgnoreBits(8);
        RegisterClient(raknet::SystemAddress::Unassigned());
        return;
    case kRelayedMessage:
        ProcessRelayedMessage();
        return;
    case kRelayServiceInitMessage:
        ProcessRelayServiceInit();
        return;
    default:
        break;
    }
    NetworkLogError(this, "Unhandled message %d from %s", identifier, senderText.c_str());
}

void NetworkManager::ReportConnectFailure(uint8_t identifier)
{
    using namespace networkdispatchdetail;
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    switch (identifier)
    {
    case raknet::kConnectionAttemptFailedMessage:
        EngineError(FormatToString("The connection request to %s failed. Are you sure the server can be connected to?",
                                   sender.ToString().c_str()));
        break;
    case raknet::kAlreadyConnectedMessage:
        NetworkLogError(this,
                        "Failed to connect to %s because this system is already connected. This can occur when the "
                        "network connection is disconnected too quickly for the remote system to receive the "
                        "disconnect notification, for example when using Network.Disconnect(0).",
                        sender.ToString().c_str());
        break;
    case raknet::kNoFreeIncomingConnectionsMessage:
        EngineError("The system we attempted to connect to is not accepting new connections.");
        break;
    case raknet::kPublicKeyMismatchMessage:
        EngineError("We preset an RSA public key which does not match what the system we connected to is using.");
        break;
    case raknet::kConnectionBannedMessage:
        EngineError("We are banned from the system we attempted to connect to.");
        break;
    default:
        if (sender == m_ProxyAddress)
            EngineError("The proxy server is using a password and has refused our connection because we did not set "
                        "it correctly.");
        else
            EngineError("The remote system is using a password and has refused our connection because we did not "
                        "set the correct password.");
        break;
    }
    SendToAll(kOnFailedToConnect, identifier);
}

void NetworkManager::ProcessIncomingConnection()
{
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    // The service connects back from its own host, not necessarily from the port we reached it on.
    if (m_Tester != nullptr && m_Tester->GetKind() > ConnectionTester::kNoTest &&
        sender.binaryAddress == m_TesterAddress.binaryAddress)
    {
        m_Tester->ReportConnectedBack();
        m_TesterStatus = m_Tester->GetStatus();
    }
    else if (m_PeerType == kServerPeer)
        NetworkLogInfo(this, "New connection established (%s)", sender.ToString().c_str());
    else
    {
        m_Peer->CloseConnection(sender, true, 0, raknet::kLowPriority);
        NetworkLogError(this, "New incoming connection but not a server.");
    }
}

void NetworkManager::ReportNATFailure(uint8_t identifier)
{
    using namespace networkdispatchdetail;
    LoadPacketIntoStream();
    m_MessageStream.IgnoreBits(8);
    if (identifier == kNATPunchthroughFailedMessage)
    {
        bool weInitiated = false;
        if (m_MessageStream.ReadBit(weInitiated) && weInitiated)
        {
            EngineError(FormatToString("Initiating NAT punchthrough attempt to target %s failed\n",
                                       m_Packet->guid.ToString().c_str()));
            SendToAll(kOnFailedToConnect, identifier);
        }
        else
            EngineError(FormatToString("Receiving NAT punchthrough attempt from target %s failed\n",
                                       m_Packet->guid.ToString().c_str()));
        return;
    }
    raknet::RakNetGUID target;
    m_MessageStream.ReadU64(target.g);
    if (identifier == raknet::ID_NAT_TARGET_NOT_CONNECTED)
        EngineError(FormatToString("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                                   m_Packet->systemAddress.ToString().c_str()));
    else
        EngineError(FormatToString("Connection to target %s lost\n", target.ToString().c_str()));
    SendToAll(kOnFailedToConnect, identifier);
}

void NetworkManager::ProcessNATPunchthroughSucceeded()
{
    using namespace networkdispatchdetail;
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    if (m_Packet->length > 1 && m_Packet->data[1] != 0)
    {
        NetworkLogInfo(this, "Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str());
        m_ServerAddress = sender;
        if (!m_Peer->Connect(sender.AddressText().c_str(), sender.port, m_ServerPassword, kConnectAttempts,
                             kConnectAttemptIntervalMs))
            EngineError("Failed to connect. This is caused by an incorrect parameters, internal error or too "
                        "many existing connections.");
    }
    else
        NetworkLogInfo(this, "Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str());
}

void NetworkManager::ProcessConnectionAccepted()
{
    using namespace networkdispatchdetail;
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    if (m_NATAttached && sender == m_FacilitatorAddress && m_PeerType != kServerPeer)
    {
        NetworkLogInfo(this, "Connected to facilitator at %s\n", sender.ToString().c_str());
        NetworkLogInfo(this, "Doing NAT punch through to %s using %s\n", m_NATTarget.ToString().c_str(),
                       sender.ToString().c_str());
        m_NATPunchthrough.OpenNAT(*m_Peer, m_NATTarget, sender);
        return;
    }
    if (sender == m_FacilitatorAddress && m_PeerType == kServerPeer)
    {
        NetworkLogInfo(this, "Connected to facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress && m_PeerType == kServerPeer)
    {
        if (!m_UseProxy)
        {
            EngineError("Connected to proxy server but proxy support not enabled.");
            return;
        }
        m_MessageStream.Reset();
        m_MessageStream.WriteByte(kRelayServiceInitMessage);
        m_MessageStream.WriteI32(1);
        if (!SendMessage(m_MessageStream, sender, raknet::kReliableOrdered))
        {
            EngineError("Failed to send server init to proxy server.");
            return;
        }
        NetworkLogInfo(this, "Sending init req. to proxy server at %s", sender.ToString().c_str());
        return;
    }
    m_MessageStream.Reset();
    bool sent;
    if (m_UseProxy)
    {
        // The proxy's protocol carries the server password in the clear; it cannot be changed from here.
        m_MessageStream.WriteByte(kProxyClientInitMessage);
        m_MessageStream.WriteI32(1);
        m_ServerAddress.Write(m_MessageStream);
        m_MessageStream.WriteBit(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            m_MessageStream.WriteU64(m_ServerPassword.size());
            m_MessageStream.WriteBytes(m_ServerPassword.data(), m_ServerPassword.size());
        }
        m_MessageStream.WriteBit(false);
        m_MessageStream.WriteI32(kProtocolVersion);
        sent = SendMessage(m_MessageStream, sender, raknet::kReliableOrdered);
        NetworkLogInfo(this, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        m_ServerAddress = sender;
        m_MessageStream.WriteByte(kClientInitMessage);
        m_MessageStream.WriteI32(kProtocolVersion);
        sent = SendMessage(m_MessageStream, sender, raknet::kReliableOrdered);
    }
    if (!sent)
        EngineError("Failed to send client init to server.");
    NetworkLogInfo(this, "Connected to %s\n", sender.ToString().c_str());
}

void NetworkManager::ProcessDisconnection()
{
    using namespace networkdispatchdetail;
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    const uint8_t identifier = m_Packet->data[0];
    if (sender == m_TesterAddress)
        return;
    if (m_PeerType == kServerPeer &&
        (sender == m_PreviousMasterServerAddress || sender == m_PreviousFacilitatorAddress))
        return;
    if (sender == m_FacilitatorAddress && m_PeerType == kServerPeer)
    {
        if (m_Peer->Connect(sender.AddressText().c_str(), sender.port, "", kConnectAttempts, kConnectAttemptIntervalMs))
            EngineLog("Connection lost to NAT facilitator, reconnecting.\n");
        else
            EngineError(FormatToString("Failed to reconnect to NAT facilitator at %s\n", sender.ToString().c_str()));
        return;
    }
    if (sender == m_ProxyAddress)
    {
        NetworkLogFull(this, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (m_PeerType == kClientPeer)
            SendToAll(kOnDisconnectedFromServer, identifier);
        return;
    }
    if (m_PeerType == kServerPeer)
    {
        NetworkLogInfo(this, "A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIndex(sender),
                       sender.ToString().c_str());
        HandlePlayerDisconnect(sender);
        return;
    }
    EngineLog("The server has disconnected from the client. Most likely the server has shut down.");
    OnServerDisconnected(identifier);
}

void NetworkManager::ProcessRelayedMessage()
{
    using namespace networkdispatchdetail;
    // Only the proxy we use may speak for other clients.
    if (m_PeerType != kServerPeer || !m_UseProxy || m_Packet->systemAddress != m_ProxyAddress)
    {
        NetworkLogError(this, "Unhandled message %d from %s", kRelayedMessage,
                        m_Packet->systemAddress.ToString().c_str());
        return;
    }
    LoadPacketIntoStream();
    m_MessageStream.IgnoreBits(8);
    raknet::SystemAddress client;
    if (!client.Read(m_MessageStream) || m_Packet->length <= kRelayHeaderBytes)
    {
        NetworkLogError(this, "Malformed relayed message from %s", m_Packet->systemAddress.ToString().c_str());
        return;
    }
    uint8_t inner = m_Packet->data[kRelayHeaderBytes];
    if (inner == raknet::kTimestampMessage)
    {
        if (m_Packet->length <= kRelayHeaderBytes + kTimestampBytes)
        {
            NetworkLogError(this, "Malformed relayed message from %s", m_Packet->systemAddress.ToString().c_str());
            return;
        }
        inner = m_Packet->data[kRelayHeaderBytes + kTimestampBytes];
    }
    switch (inner)
    {
    case raknet::kRemoteProcedureCallMessage:
    {
        std::string error =
            m_Peer->HandleRPCPacket(m_Packet->data + kRelayHeaderBytes, m_Packet->length - kRelayHeaderBytes, client);
        if (!error.empty())
            NetworkLogError(this, "Error receiving proxy RPC: %s", error.c_str());
        return;
    }
    case raknet::kDisconnectionNotificationMessage:
        NetworkLogInfo(this, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                       GetPlayerIndex(client), client.ToString().c_str());
        HandlePlayerDisconnect(client);
        return;
    case kStateUpdateMessage:
    case kInitialStateMessage:
        NetworkLogFull(this, "State update from client %s, through proxy", client.ToString().c_str());
        m_MessageStream.SetReadOffset(kRelayHeaderBytes * 8);
        ReceiveStateUpdate(client);
        return;
    case kClientInitMessage:
    {
        m_MessageStream.IgnoreBits(8);
        int32_t proxyVersion = 0;
        if (!m_MessageStream.ReadI32(proxyVersion))
            break;
        NetworkLogFull(this, "Proxy version %d", proxyVersion);
        RegisterClient(client);
        return;
    }
    default:
        break;
    }
    NetworkLogError(this, "Unhandled relayed message %d from %s", inner, m_Packet->systemAddress.ToString().c_str());
}

void NetworkManager::ProcessRelayServiceInit()
{
    LoadPacketIntoStream();
    m_MessageStream.IgnoreBits(8);
    int32_t proxyVersion = 0;
    uint16_t port = 0;
    if (!m_MessageStream.ReadI32(proxyVersion) || !m_MessageStream.ReadU16(port) ||
        m_Packet->systemAddress != m_ProxyAddress || m_PeerType != kServerPeer || !m_UseProxy)
    {
        NetworkLogError(this, "Unhandled message %d from %s", kRelayServiceInitMessage,
                        m_Packet->systemAddress.ToString().c_str());
        return;
    }
    NetworkLogFull(this, "Proxy version %d", proxyVersion);
    if (port != 0)
    {
        m_RelayPort = port;
        NetworkLogInfo(this, "Successfully initialized relay service from proxy server. Using port %u.", port);
        SendToAll(kOnServerInitialized, -2);
    }
    else
    {
        NetworkLogInfo(this, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendToAll(kOnServerInitialized, -1);
    }
}
