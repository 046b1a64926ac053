#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/Peer.h"
#include "Platform/RakNet/SystemAddress.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Networking/BufferedRPC.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/NetworkAssetGUID.h"
#include "Runtime/Networking/NetworkPlayerRecord.h"
#include "Runtime/Networking/NetworkViewIDAllocator.h"

struct MessageDef;
struct Quaternionf;
struct Vector3f;
class NetworkView;
class PingTime;

enum NetworkPeerType : int32_t
{
    kDisconnectedPeer = 0,
    kServerPeer = 1,
    kClientPeer = 2,
};

// The engine's own codes for OnFailedToConnect, beside the layer's event identifiers.
enum NetworkConnectionError : int32_t
{
    kNoInternalNATTargetResponse = -5,
};

// The legacy multiplayer layer's global manager (manager table index 13): the layer's peer, the local
// role, the player table and the handshake. The player loop's network-update slot drains the peer into the
// dispatcher each frame. Main thread.
class NetworkManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(NetworkManager)

public:
    static constexpr int32_t kClassID = 149;
    static constexpr int32_t kProtocolVersion = 1;
    static constexpr unsigned kConnectAttempts = 12;
    static constexpr unsigned kConnectAttemptIntervalMs = 500;
    using RealTimeClock = double (*)();
    // Sends a built-in message with its argument to every game object.
    using MessageSender = void (*)(const MessageDef& message, int64_t argument);

    NetworkManager(MemLabel label, ObjectCreationMode creationMode);
    ~NetworkManager() override;

    void ResetToDefaults() override;
    // Stored: "m_DebugLevel", "m_Sendrate", "m_AssetToPrefab".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS
    void CleanupBeforeDestroy() override;
    // Rebuilds the prefab-to-asset map from "m_AssetToPrefab".
    void AwakeAfterLoad(AwakeMode mode) override;

    // The per-frame network update.
    void Update() override { NetworkUpdate(); }
    void NetworkUpdate();
    // The quit routine calls it once the quit goes ahead.
    void OnApplicationQuit() override { OnApplicationQuitting(); }
    void OnApplicationQuitting();

    // Starts the peer as a server on the port (0: any free one) of the bind address. 0 on success, -1 when
    // the peer cannot start. With NAT the server also connects to the facilitator, through which clients
    // behind other NATs reach it by its GUID.
    int32_t InitializeServer(int32_t connections, uint16_t port, bool useNAT = false);
    // Starts the peer as a client and connects to host:port (a dotted address).
    int32_t Connect(const char* host, uint16_t port, const std::string& password);
    // Starts the peer as a client of a server known by its GUID: connects to the facilitator, which
    // introduces the two for a punch-through; the server is connected once the hole is open. 0 when the
    // facilitator connection started, -1 when the peer cannot start.
    int32_t ConnectToNATTarget(const raknet::RakNetGUID& target, const std::string& password);
    bool IsNATAttached() const { return m_NATAttached; }
    void SetNATPunchTime(uint32_t ms) { m_NATPunchthrough.SetPunchTime(ms); }
    // 0 when the layer took the request, -2 when it refused the proxy connection, -3 the server connection.
    int32_t ConnectAsClient(const char* host, uint16_t port, const std::string& password);
    void Disconnect(uint32_t timeoutMs, bool resetPassword);

    // Dispatches one packet by its identifier (after a timestamp block, byte 9) and releases it.
    void HandlePacket(raknet::Packet* packet);
    // The dispatcher of the packet being handled.
    void ProcessPacket(uint8_t identifier);
    void RegisterClient(const raknet::SystemAddress& relayedAddress);
    void ReceivePlayerID();
    void HandlePlayerDisconnect(const raknet::SystemAddress& address);
    void OnServerDisconnected(uint8_t identifier);
    int32_t AllocateInitIndex();

    int32_t GetPlayerIndex(const raknet::SystemAddress& address) const;
    NetworkPlayerRecord* FindPlayer(const raknet::SystemAddress& address);
    bool MaySendToPlayer(const raknet::SystemAddress& address, uint32_t group);

    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    double GetLastSendTime() const { return m_LastSendTime; }
    NetworkPeerType GetPeerType() const { return m_PeerType; }
    int32_t GetPlayerIndex() const { return m_PlayerID; }
    const std::vector<NetworkPlayerRecord>& GetPlayers() const { return m_Players; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    void SetIncomingPassword(const std::string& password);
    void SetMinimumAllocatableViewIDs(int32_t count) { m_MinimumAllocatableViewIDs = count; }
    void SetViewIDBatchSize(int32_t size);
    using AssetToPrefabMap = std::map<NetworkAssetGUID, PPtr<GameObject>>;
    const AssetToPrefabMap& GetAssetToPrefab() const { return m_AssetToPrefab; }
    void SetAssetToPrefab(const AssetToPrefabMap& map) { m_AssetToPrefab = map; }
    // The asset of a prefab instance id, when the map names it.
    const NetworkAssetGUID* FindAssetOfPrefab(int32_t prefabInstanceID) const;
    int32_t GetViewIDOwner(const NetworkViewID& viewID) const { return m_ViewIDAllocator.FindOwner(viewID); }
    bool IsViewIDMine(const NetworkViewID& viewID) const { return GetViewIDOwner(viewID) == m_PlayerID; }
    // The state of a view to one player: to a relayed one inside a relay envelope through the proxy.
    void SendStateMessage(const raknet::BitStream& message, const NetworkPlayerRecord& player,
                          raknet::PacketReliability reliability, bool initial);
    // A 127 or 128 in the message stream, from the sender.
    void ReceiveStateUpdate(const raknet::SystemAddress& sender);
    // The view with the id in the synchronised or other views, or null (logged).
    NetworkView* FindView(const NetworkViewID& viewID);
    bool UsesProxy() const { return m_UseProxy; }
    // The candidate when it is a scene id other than 0 that no other view has, else (logged) a free one.
    NetworkViewID ValidateSceneViewID(const NetworkView& view, const NetworkViewID& candidate);
    // Prefix 0 and the next id after the highest scene id of all views.
    NetworkViewID FindFreeSceneViewID() const;

    // The views' lists: every awake view, and the active ones by whether they synchronise.
    void LinkView(NetworkView& view);
    void LinkSynchronisedView(NetworkView& view, bool synchronised);
    // Out of the synchronised and other lists, and with `everywhere` out of all views too.
    void UnlinkView(NetworkView& view, bool everywhere);
    const std::vector<NetworkView*>& GetSynchronisedViews() const { return m_SynchronisedViews; }
    const std::vector<NetworkView*>& GetOtherViews() const { return m_OtherViews; }
    const std::vector<NetworkView*>& GetAllViews() const { return m_AllViews; }
    // The prefix given to scene view ids as their views awake.
    int32_t GetLevelPrefix() const { return m_LevelPrefix; }
    size_t GetInitIndexCount() const { return m_UsedInitIndices.size(); }

    // Server: passes an arriving call on to the players its mode names and keeps it when buffered.
    void RelayRPC(const std::string& name, uint32_t mode, const NetworkViewID& viewID, uint32_t group,
                  uint64_t timestamp, const raknet::SystemAddress& sender, const raknet::BitStream& parameters);
    // The call to every player but the excluded address that takes the group and is still connected.
    void BroadcastRPC(const std::string& name, const raknet::BitStream& parameters, raknet::PacketPriority priority,
                      const raknet::SystemAddress& excluded, const uint64_t* timestamp, uint32_t group);
    void AddRPCToBuffer(const std::string& name, int32_t playerIndex, const NetworkViewID& viewID, uint32_t group,
                        const raknet::BitStream& parameters);
    // Server: a call for one player, with a fresh timestamp.
    void RelayRPCToPlayer(const std::string& name, const raknet::BitStream& parameters, int32_t playerIndex);
    // Every buffered call, oldest first, to a player that has just joined.
    void SendBufferedRPCs(const NetworkPlayerRecord& player);
    // Server: drops the buffered calls of the player (-1: any), the view (unassigned: any) and the groups of
    // the mask. Client: asks the server to.
    void RemoveRPCs(int32_t playerIndex, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<BufferedRPC>& GetRPCBuffer() const { return m_RPCBuffer; }

    // Measures the request on the ping thread, now when it is free, else from a later update.
    void PingAsync(PingTime& request);
    size_t GetQueuedPingCount() const { return m_PingQueue.size(); }
    bool IsPinging() const { return m_PingThread.IsRunning(); }

    // What the server knows of a player by index; -2 on a server that uses the proxy is the proxy. An index
    // without a record gives "", 0 and "0".
    std::string GetPlayerIPAddress(int32_t playerIndex) const;
    uint16_t GetPlayerPort(int32_t playerIndex) const;
    std::string GetPlayerGUID(int32_t playerIndex) const;
    // This peer as other systems see it, and its own GUID and local address.
    std::string GetExternalIP() const;
    uint16_t GetExternalPort() const;
    std::string GetLocalGUID() const;
    std::string GetLocalIPAddress() const;
    // Where the local address is looked up towards; nothing is sent there.
    void SetLocalIPProbeAddress(const std::string& address) { m_LocalIPProbeAddress = address; }

    // Destroys the view's game object here and on the other peers: a client asks the server, which
    // passes it on.
    void NetworkDestroy(const NetworkViewID& viewID);

    // Creates a copy of the prefab (the whole prefab or one of its components) from a network instantiate's
    // parameters, hands its views the ids the message carries and tells its scripts; null when refused.
    Object* Instantiate(raknet::BitStream& parameters, const raknet::SystemAddress& sender, uint64_t timestamp);
    // Creates a copy of a prefab named in "m_AssetToPrefab" here, with ids of our own for its views, and on
    // every other peer: a client through the server, which passes it on and keeps it for later players.
    Object* NetworkInstantiate(GameObject& prefab, const Vector3f& position, const Quaternionf& rotation,
                               int32_t group);

    // An allocated id of our own for a new view, unassigned (logged) when none is left. A client asks for
    // another batch while fewer than the minimum remain; the server takes batches for itself.
    NetworkViewID AllocateViewID();

    // Client: asks the server for one more view-id batch.
    bool RequestViewIDBatch();
    const NetworkViewIDAllocator& GetViewIDAllocator() const { return m_ViewIDAllocator; }
    // How long the peer waits on a silent connection before it reports it lost.
    void SetConnectionTimeout(uint32_t timeoutMs);
    // The relay proxy: where a server's relayed clients and a client's connection go when in use.
    void SetProxy(const raknet::SystemAddress& address, bool useProxy, const std::string& password);
    raknet::Peer& GetPeer() { return *m_Peer; }
    uint16_t GetListenPort() const { return m_Peer->GetBoundPort(); }

    // Starts pinging a NAT target's internal addresses; the first pong connects to it, no pong within
    // six seconds ends the attempt.
    void ConnectToNATTargetInternally(const std::vector<raknet::SystemAddress>& addresses, const std::string& password);
    bool IsInternalNATConnectionPending() const { return m_PendingInternalNATConnection; }

    // The local address the peers bind: loopback unless a game that plays beyond this machine sets it.
    void SetBindAddress(const std::string& address) { m_BindAddress = address; }
    void SetTesterAddress(const raknet::SystemAddress& address) { m_TesterAddress = address; }
    void SetFacilitatorAddress(const raknet::SystemAddress& address) { m_FacilitatorAddress = address; }
    // Starts a connection test against the tester address; false when its peer cannot start.
    bool StartConnectionTest(ConnectionTester::Kind kind);
    int32_t GetTesterStatus() const { return m_TesterStatus; }

    // Where the time comes from; null restores the monotonic clock.
    void SetRealTimeClock(RealTimeClock clock) { m_Clock = clock; }
    // Null restores the scene-wide message send.
    static void SetMessageSender(MessageSender sender);
    // The message with its argument to every game object, through the message sender.
    static void SendToAll(const MessageDef& message, int64_t argument);

    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool HasIncomingPassword() const { return m_Peer->HasIncomingPassword(); }
    // Closes the connection to the current facilitator and moves to the address.
    void ChangeFacilitator(const raknet::SystemAddress& address);
    // A redirected master server's old address: while a server, its disconnection notices are ignored.
    void SetPreviousMasterServerAddress(const raknet::SystemAddress& address)
    {
        m_PreviousMasterServerAddress = address;
    }

private:
    void RPCRequestViewIDBatch(const raknet::RPCParameters& call);
    void RPCReceiveViewIDBatch(const raknet::RPCParameters& call);
    void RPCNetworkDestroy(const raknet::RPCParameters& call);
    // What a network instantiate's parameters carry.
    struct InstantiateCall
    {
        int32_t group = 0;
        NetworkAssetGUID guid;
        uint8_t componentIndex = 0;
        Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
        Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        std::vector<NetworkViewID> viewIDs;
    };
    // False, with the malformed-call error, when the parameters do not hold a whole call.
    bool ReadInstantiateCall(raknet::BitStream& parameters, const raknet::SystemAddress& sender, InstantiateCall& call);
    void RPCNetworkInstantiate(const raknet::RPCParameters& call);
    // Destroys the view's game object at once; the view's group, or 0 when no view has the id.
    uint32_t DestroyViewObject(const NetworkViewID& viewID);
    double RealTime() const;
    bool SendMessage(raknet::BitStream& stream, const raknet::SystemAddress& target,
                     raknet::PacketReliability reliability);
    void ReleaseInitIndex(int32_t initIndex);
    void ProcessConnectionAccepted();
    // A refused or failed connection: its message, and the failure sent to every script.
    void ReportConnectFailure(uint8_t identifier);
    void ProcessIncomingConnection();
    // A failed NAT punch-through or a lost NAT target: its message, and the failure sent where it is ours.
    void ReportNATFailure(uint8_t identifier);
    void ProcessNATPunchthroughSucceeded();
    void ProcessDisconnection();
    void ProcessRelayedMessage();
    void ProcessRelayServiceInit();
    void LoadPacketIntoStream();
    void ReceiveRemoveRPCs();
    const NetworkPlayerRecord* FindPlayerByIndex(int32_t playerIndex) const;
    void StartQueuedPing();
    // A call by name to a player: through the proxy when the player is relayed.
    bool SendRPCToPlayer(const std::string& name, const raknet::BitStream& parameters, raknet::PacketPriority priority,
                         const NetworkPlayerRecord& player, const uint64_t* timestamp);

    std::unique_ptr<raknet::Peer> m_Peer;
    raknet::Packet* m_Packet = nullptr;
    raknet::BitStream m_MessageStream;
    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    double m_LastSendTime = -1.0;
    NetworkPeerType m_PeerType = kDisconnectedPeer;
    int32_t m_PlayerID = -1;
    int32_t m_HighestPlayerID = 0;
    int32_t m_MinimumAllocatableViewIDs = 100;
    int32_t m_DebugLevel = 0;
    uint32_t m_SendingEnabledGroups = 0;
    raknet::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::vector<NetworkPlayerRecord> m_Players;
    std::vector<BufferedRPC> m_RPCBuffer;
    std::vector<bool> m_UsedInitIndices;
    NetworkViewIDAllocator m_ViewIDAllocator;
    raknet::SystemAddress m_FacilitatorAddress;
    raknet::SystemAddress m_PreviousFacilitatorAddress;
    raknet::SystemAddress m_PreviousMasterServerAddress;
    int32_t m_MaxConnections = 0;
    raknet::SystemAddress m_ProxyAddress;
    raknet::SystemAddress m_TesterAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    bool m_PendingInternalNATConnection = false;
    raknet::NatPunchthroughClient m_NATPunchthrough;
    bool m_NATAttached = false;
    raknet::RakNetGUID m_NATTarget;
    double m_InternalNATConnectionStart = 0.0;
    RealTimeClock m_Clock = nullptr;
    AssetToPrefabMap m_AssetToPrefab;
    std::vector<NetworkView*> m_SynchronisedViews;
    std::vector<NetworkView*> m_OtherViews;
    std::vector<NetworkView*> m_AllViews;
    int32_t m_LevelPrefix = 0;
    std::map<int32_t, NetworkAssetGUID> m_PrefabToAsset;
    std::string m_BindAddress = "127.0.0.1";
    std::unique_ptr<ConnectionTester> m_Tester;
    EngineThread m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    // A documentation address: the default route covers it wherever there is one.
    std::string m_LocalIPProbeAddress = "192.0.2.1";
    int32_t m_TesterStatus = ConnectionTester::kUndetermined;
};

// The loaded network manager (manager table index 13), or null.
NetworkManager* GetNetworkManager();
