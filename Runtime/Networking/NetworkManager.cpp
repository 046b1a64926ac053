#include "Runtime/Networking/NetworkManager.h"

#include <algorithm>
#include <thread>

#include "Platform/RakNet/Clock.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

namespace networkmanagerdetail
{
constexpr uint16_t kFacilitatorPort = 50005;
constexpr uint16_t kTesterPort = 10737;
constexpr uint16_t kProxyPort = 10746;
constexpr double kInternalNATConnectionTimeout = 6.0;
const char* const kRequestViewIDBatchRPC = "__RPCRequestViewIDBatch";
const char* const kReceiveViewIDBatchRPC = "__RPCReceiveViewIDBatch";

raknet::SystemAddress ServiceAddress(uint16_t port)
{
    raknet::SystemAddress address;
    address.binaryAddress = 0;
    address.port = port;
    return address;
}

void SendToAllGameObjects(const MessageDef& message, int64_t argument)
{
    MessageData data;
    data.value = argument;
    SendMessageToAllGameObjects(message, &data);
}

NetworkManager::MessageSender s_Sender = &SendToAllGameObjects;
} // namespace networkmanagerdetail

ClassTypeRecord NetworkManager::s_TypeRecord;

void NetworkManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<NetworkManager>(&GlobalGameManager::s_TypeRecord, kClassID, "NetworkManager", "", false));
}

NetworkManager* GetNetworkManager()
{
    return static_cast<NetworkManager*>(GameManagerByIndex(kNetworkManager));
}

void NetworkManager::SetMessageSender(MessageSender sender)
{
    networkmanagerdetail::s_Sender = sender != nullptr ? sender : &networkmanagerdetail::SendToAllGameObjects;
}

NetworkManager::NetworkManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_Peer(std::make_unique<raknet::Peer>())
{
    using namespace networkmanagerdetail;
    m_ViewIDAllocator.Reset(50, 100, 0, -1);
    m_Peer->RegisterAsRemoteProcedureCall(kRequestViewIDBatchRPC,
                                          [this](const raknet::RPCParameters& call) { RPCRequestViewIDBatch(call); });
    m_Peer->RegisterAsRemoteProcedureCall(kReceiveViewIDBatchRPC,
                                          [this](const raknet::RPCParameters& call) { RPCReceiveViewIDBatch(call); });
    m_Peer->RegisterAsRemoteProcedureCall(kNetworkDestroyRPC,
                                          [this](const raknet::RPCParameters& call) { RPCNetworkDestroy(call); });
    m_Peer->RegisterAsRemoteProcedureCall(kNetworkInstantiateRPC,
                                          [this](const raknet::RPCParameters& call) { RPCNetworkInstantiate(call); });
    Disconnect(0, true);
    m_FacilitatorAddress = ServiceAddress(kFacilitatorPort);
    m_TesterAddress = ServiceAddress(kTesterPort);
    m_ProxyAddress = ServiceAddress(kProxyPort);
}

NetworkManager::~NetworkManager()
{
    m_PingThread.Join(1);
    for (PingTime* request : m_PingQueue)
        request->Release();
}

void NetworkManager::ResetToDefaults()
{
    m_DebugLevel = 0;
    m_Sendrate = 15.0f;
    m_AssetToPrefab.clear();
}

void NetworkManager::AwakeAfterLoad(AwakeMode)
{
    m_PrefabToAsset.clear();
    for (const auto& [asset, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab.GetInstanceID()] = asset;
}

const NetworkAssetGUID* NetworkManager::FindAssetOfPrefab(int32_t prefabInstanceID) const
{
    auto found = m_PrefabToAsset.find(prefabInstanceID);
    return found != m_PrefabToAsset.end() ? &found->second : nullptr;
}

void NetworkManager::CleanupBeforeDestroy()
{
    if (m_Packet != nullptr)
        m_Peer->DeallocatePacket(m_Packet);
    m_Packet = nullptr;
    m_Peer.reset();
    for (PingTime* request : m_PingQueue)
        request->Release();
    m_PingQueue.clear();
    m_PingThread.Join(1);
    m_SynchronisedViews.clear();
    m_OtherViews.clear();
    m_AllViews.clear();
    GlobalGameManager::CleanupBeforeDestroy();
}

double NetworkManager::RealTime() const
{
    // The time manager's real time is this same monotonic clock; only differences of it are used here.
    return m_Clock != nullptr ? m_Clock() : MonotonicTimeSeconds();
}

void NetworkManager::SendToAll(const MessageDef& message, int64_t argument)
{
    networkmanagerdetail::s_Sender(message, argument);
}

void NetworkManager::ChangeFacilitator(const raknet::SystemAddress& address)
{
    using namespace networkmanagerdetail;
    m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, raknet::kLowPriority);
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress) &&
        !m_Peer->Connect(address.AddressText().c_str(), address.port, "", kConnectAttempts, kConnectAttemptIntervalMs))
        ErrorString("Internal problem connecting to new facilitator address");
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password);
}

void NetworkManager::SetViewIDBatchSize(int32_t size)
{
    m_ViewIDAllocator.Reset(size, m_MinimumAllocatableViewIDs, 0, m_PlayerID);
}

void NetworkManager::SetProxy(const raknet::SystemAddress& address, bool useProxy, const std::string& password)
{
    m_ProxyAddress = address;
    m_UseProxy = useProxy;
    m_ProxyPassword = password;
}

void NetworkManager::SetConnectionTimeout(uint32_t timeoutMs)
{
    m_Peer->SetTimeoutTime(timeoutMs);
}

void NetworkManager::NetworkUpdate()
{
    if (m_Peer == nullptr)
        return;
    m_Packet = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;

    if (m_PendingInternalNATConnection &&
        RealTime() - m_InternalNATConnectionStart >= networkmanagerdetail::kInternalNATConnectionTimeout)
    {
        m_PendingInternalNATConnection = false;
        NetworkLogError(this, "Unable to connect internally to NAT target(s), no response.");
        SendToAll(kOnFailedToConnect, kNoInternalNATTargetResponse);
    }

    if (m_Tester != nullptr)
        m_TesterStatus = m_Tester->Update(RealTime());

    if (!m_PingQueue.empty() && !m_PingThread.IsRunning())
        StartQueuedPing();

    while (m_Packet != nullptr)
    {
        if (m_NATAttached && m_NATPunchthrough.OnReceive(*m_Peer, *m_Packet, m_FacilitatorAddress, raknet::GetTimeMs()))
            m_Peer->DeallocatePacket(m_Packet);
        else
            HandlePacket(m_Packet);
        m_Packet = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;
    }
    if (m_NATAttached)
    {
        m_NATPunchthrough.Update(*m_Peer, raknet::GetTimeMs());
        while (raknet::Packet* outcome = m_NATPunchthrough.TakeOutcome())
            HandlePacket(outcome);
    }

    if (!m_Peer->IsActive())
        return;
    double now = RealTime();
    if (now > m_LastSendTime + 1.0 / m_Sendrate && !m_Players.empty())
    {
        const raknet::SystemAddress own = m_Peer->GetInternalAddress();
        // A copy: a view's messages may reach scripts that add or remove views.
        const std::vector<NetworkView*> views = m_SynchronisedViews;
        for (NetworkView* view : views)
        {
            const int32_t group = view->GetGroup();
            if (group < 0 || group > 31 || (m_SendingEnabledGroups & (1u << group)) == 0)
                continue;
            if (m_PeerType == kServerPeer)
                view->SendStateToPlayers(view->GetOwnerAddress(), true);
            else if (m_PeerType == kClientPeer && view->GetOwnerAddress() == own)
                view->SendStateToPlayers(m_ServerAddress, false);
        }
        m_LastSendTime = now;
    }
    // Lets the peer's network thread take the socket's news before the next frame asks.
    std::this_thread::yield();
}

void NetworkManager::HandlePacket(raknet::Packet* packet)
{
    m_Packet = packet;
    if (packet->length > 0)
    {
        uint8_t identifier = packet->data[0];
        if (identifier == raknet::kTimestampMessage && packet->length >= 10)
            identifier = packet->data[9];
        MasterServerInterface* masterServer = GetMasterServerInterface();
        if (masterServer != nullptr && packet->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->ProcessPacket(*packet);
        else
            ProcessPacket(identifier);
    }
    m_Peer->DeallocatePacket(packet);
    m_Packet = nullptr;
}

void NetworkManager::Disconnect(uint32_t timeoutMs, bool resetPassword)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterface())
    {
        masterServer->UnregisterHost();
        masterServer->GetQueryPeer().Shutdown(200);
        masterServer->GetQueryClient().Detach();
    }
    m_NATAttached = false;
    m_NATPunchthrough.Clear();
    m_NATTarget = raknet::RakNetGUID::Unassigned();
    m_Peer->Shutdown(timeoutMs, 0, raknet::kLowPriority);
    if (m_PeerType == kServerPeer || m_PeerType == kClientPeer)
        SendToAll(kOnDisconnectedFromServer, raknet::kDisconnectionNotificationMessage);
    if (resetPassword)
        m_Peer->SetIncomingPassword("");
    m_Players.clear();
    m_RPCBuffer.clear();
    m_PeerType = kDisconnectedPeer;
    m_MessageQueueRunning = true;
    m_SendingEnabledGroups = 0;
    m_ServerAddress = raknet::SystemAddress::Unassigned();
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_LastSendTime = -1.0;
    m_PendingInternalNATConnection = false;
    m_UsedInitIndices.clear();
    m_LevelPrefix = 0;
    for (NetworkView* view : m_AllViews)
        view->ForgetConnection();
}

void NetworkManager::LinkView(NetworkView& view)
{
    if (std::find(m_AllViews.begin(), m_AllViews.end(), &view) == m_AllViews.end())
        m_AllViews.insert(m_AllViews.begin(), &view);
}

void NetworkManager::LinkSynchronisedView(NetworkView& view, bool synchronised)
{
    UnlinkView(view, false);
    std::vector<NetworkView*>& list = synchronised ? m_SynchronisedViews : m_OtherViews;
    list.insert(list.begin(), &view);
}

void NetworkManager::UnlinkView(NetworkView& view, bool everywhere)
{
    for (std::vector<NetworkView*>* list : {&m_SynchronisedViews, &m_OtherViews, &m_AllViews})
    {
        if (list == &m_AllViews && !everywhere)
            continue;
        list->erase(std::remove(list->begin(), list->end(), &view), list->end());
    }
}

void NetworkManager::OnApplicationQuitting()
{
    using namespace networkmanagerdetail;
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    m_FacilitatorAddress = ServiceAddress(kFacilitatorPort);
    m_TesterAddress = ServiceAddress(kTesterPort);
    m_ProxyAddress = ServiceAddress(kProxyPort);
    m_Tester.reset();
    m_TesterStatus = ConnectionTester::kUndetermined;
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

bool NetworkManager::StartConnectionTest(ConnectionTester::Kind kind)
{
    m_Tester = std::make_unique<ConnectionTester>(m_TesterAddress, GetListenPort(), m_BindAddress);
    return m_Tester->Start(kind, RealTime());
}

int32_t NetworkManager::InitializeServer(int32_t connections, uint16_t port, bool useNAT)
{
    Disconnect(0, false);
    if (connections < 0 || connections > 0xFFFF || !m_Peer->Startup(uint16_t(connections), port, m_BindAddress.c_str()))
    {
        NetworkLogError(this, "Failed to initialize network interface. Is the listen port already in use?");
        return -1;
    }
    m_MaxConnections = connections;
    m_PeerType = kServerPeer;
    m_PlayerID = 0;
    m_SendingEnabledGroups = ~0u;
    m_ViewIDAllocator.Reset(m_ViewIDAllocator.GetBatchSize(), m_MinimumAllocatableViewIDs, 0, 0);
    NetworkLogInfo(this, "Running as server. Player ID is 0.");
    if (useNAT)
    {
        m_NATAttached = true;
        if (!m_Peer->Connect(m_FacilitatorAddress.AddressText().c_str(), m_FacilitatorAddress.port, "",
                             kConnectAttempts, kConnectAttemptIntervalMs))
            ErrorString(
                FormatToString("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str())
                    .c_str());
    }
    SendToAll(kOnServerInitialized, 0);
    return 0;
}

int32_t NetworkManager::ConnectToNATTarget(const raknet::RakNetGUID& target, const std::string& password)
{
    Disconnect(0, false);
    if (!m_Peer->Startup(1, 0, m_BindAddress.c_str()))
    {
        NetworkLogError(this, "Failed to initialize network connection before connecting.");
        return -1;
    }
    m_ServerPassword = password;
    m_NATTarget = target;
    m_NATAttached = true;
    if (!m_Peer->Connect(m_FacilitatorAddress.AddressText().c_str(), m_FacilitatorAddress.port, "", kConnectAttempts,
                         kConnectAttemptIntervalMs))
    {
        ErrorString(
            FormatToString("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str())
                .c_str());
        return -1;
    }
    NetworkLogInfo(this, "Running as client. No player ID set yet.");
    return 0;
}

int32_t NetworkManager::Connect(const char* host, uint16_t port, const std::string& password)
{
    Disconnect(0, false);
    if (!m_Peer->Startup(1, 0, m_BindAddress.c_str()))
    {
        NetworkLogError(this, "Failed to initialize network connection before connecting.");
        return -1;
    }
    m_ServerPassword = password;
    return ConnectAsClient(host, port, password);
}

int32_t NetworkManager::ConnectAsClient(const char* host, uint16_t port, const std::string& password)
{
    using namespace networkmanagerdetail;
    if (!m_UseProxy)
    {
        if (!m_Peer->Connect(host, port, password, kConnectAttempts, kConnectAttemptIntervalMs))
        {
            ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                        "existing connections.");
            return -3;
        }
    }
    else
    {
        if (!m_Peer->Connect(m_ProxyAddress.AddressText().c_str(), m_ProxyAddress.port, m_ProxyPassword,
                             kConnectAttempts, kConnectAttemptIntervalMs))
        {
            ErrorString(
                FormatToString("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()).c_str());
            return -2;
        }
        NetworkLogInfo(this, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        m_ServerAddress.SetFromText(host, port);
        if (!password.empty())
            m_ServerPassword = password;
    }
    NetworkLogInfo(this, "Running as client. No player ID set yet.");
    return 0;
}

void NetworkManager::ConnectToNATTargetInternally(const std::vector<raknet::SystemAddress>& addresses,
                                                  const std::string& password)
{
    m_ServerPassword = password;
    for (const raknet::SystemAddress& address : addresses)
        m_Peer->Ping(address.AddressText().c_str(), address.port);
    m_PendingInternalNATConnection = true;
    m_InternalNATConnectionStart = RealTime();
}

bool NetworkManager::SendMessage(raknet::BitStream& stream, const raknet::SystemAddress& target,
                                 raknet::PacketReliability reliability)
{
    return m_Peer->Send(stream, raknet::kHighPriority, reliability, 0, target, false);
}

template <class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        for (auto& entry : m_AssetToPrefab)
            transfer.Transfer(entry.second, "second", kMetaCompactForm);
    }
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        std::vector<NetworkAssetEntry> entries;
        transfer.OpenField("m_AssetToPrefab", "map", &entries, kMetaCompactForm);
        transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        NetworkAssetEntry element;
        transfer.Transfer(element, "data");
        transfer.CloseArrayField();
        transfer.CloseField();
    }
    else
    {
        // Starting from the current map, a converting read that finds no stored map leaves it as it is.
        std::vector<NetworkAssetEntry> entries;
        entries.reserve(m_AssetToPrefab.size());
        for (const auto& [asset, prefab] : m_AssetToPrefab)
            entries.push_back(NetworkAssetEntry{asset, prefab});
        transfer.Transfer(entries, "m_AssetToPrefab", kMetaCompactForm);
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            // A GUID stored twice keeps its first prefab.
            m_AssetToPrefab.clear();
            for (const NetworkAssetEntry& entry : entries)
                m_AssetToPrefab.emplace(entry.first, entry.second);
        }
    }
}

bool NetworkManager::RequestViewIDBatch()
{
    using namespace networkmanagerdetail;
    if (m_PeerType != kClientPeer || !m_Peer->RPC(kRequestViewIDBatchRPC, nullptr, raknet::kHighPriority,
                                                  raknet::kReliableOrdered, 0, m_ServerAddress, false, nullptr))
        return false;
    m_ViewIDAllocator.RequestSent();
    return true;
}

NetworkViewID NetworkManager::AllocateViewID()
{
    NetworkViewIDAllocator& ids = m_ViewIDAllocator;
    if (m_PeerType == kServerPeer && ids.GetAvailableIDCount() == 0)
        ids.AddFreeRange(ids.AllocateBatch(m_PlayerID));
    NetworkViewID viewID;
    const bool allocated = ids.AllocateViewID(viewID);
    if (m_PeerType == kClientPeer && ids.GetBatchSize() > 0 &&
        ids.GetAvailableIDCount() + ids.GetPendingRequests() * ids.GetBatchSize() < ids.GetMinimumAllocatable())
        RequestViewIDBatch();
    if (!allocated)
    {
        NetworkLogError(this, "No view id is left to allocate; more are on their way from the server");
        return NetworkViewID::Unassigned();
    }
    return viewID;
}

void NetworkManager::RPCRequestViewIDBatch(const raknet::RPCParameters& call)
{
    using namespace networkmanagerdetail;
    const int32_t player = m_PeerType == kServerPeer ? GetPlayerIndex(call.sender) : -1;
    if (player == -1)
    {
        NetworkLogError(this, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const int32_t batch = m_ViewIDAllocator.AllocateBatch(player);
    raknet::BitStream parameters;
    parameters.WriteI32(batch);
    if (m_Peer->RPC(kReceiveViewIDBatchRPC, &parameters, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                    call.sender, false, nullptr))
        NetworkLogFull(this, "Sent batch %d of size %d to %d\n", batch, m_ViewIDAllocator.GetBatchSize(), player);
    else
        NetworkLogError(this, "Failed to send RPC batch to client!");
}

void NetworkManager::RPCReceiveViewIDBatch(const raknet::RPCParameters& call)
{
    raknet::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    int32_t batch = 0;
    if (call.numberOfBitsOfData < 32 || !parameters.ReadI32(batch) || call.sender != m_ServerAddress ||
        m_PeerType != kClientPeer)
    {
        NetworkLogError(this, "Failed receiving RPC batch index");
        return;
    }
    m_ViewIDAllocator.AddBatch(batch);
    m_ViewIDAllocator.RequestAnswered();
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(NetworkManager)
