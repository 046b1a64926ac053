#pragma once
#include <cstdint>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/SystemAddress.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Networking/NetworkViewID.h"

enum NetworkStateSynchronization : int32_t
{
    kStateSynchronizationOff = 0,
    kReliableDeltaCompressed = 1,
    // Any other stored value synchronises unreliably without delta compression.
    kUnreliable = 2,
};

// The component that gives its game object a network identity: its view id, owner and group, and the
// component whose state it synchronises. It sits in the network manager's lists while it lives. Main
// thread.
class NetworkStatePacker;
class GameObject;
class PravixBehaviour;
struct ManagedMethodHandle;
namespace raknet
{
struct RPCParameters;
}

// The managed NetworkMessageInfo's layout: timestamp in seconds, the sender's player index, the view id.
struct NetworkMessageInfoRecord
{
    double timestamp;
    int32_t sender;
    NetworkViewID viewID;
};
static_assert(sizeof(NetworkMessageInfoRecord) == 24);

class NetworkView : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(NetworkView)

public:
    static constexpr int32_t kClassID = 148;

    NetworkView(MemLabel label, ObjectCreationMode creationMode);

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Observes the game object's transform when nothing is observed yet.
    void ResetToDefaults() override;
    void RegisterWithManagers() override { AddToManager(); }
    void UnregisterFromManagers() override { RemoveFromManager(); }
    // Into the manager's synchronised list when synchronising, else its other list; the mode at this moment
    // decides until the next activation.
    void AddToManager();
    void RemoveFromManager();

    // Stored after the behaviour's fields: "m_StateSynchronization", "m_Observed", "m_ViewID".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Takes the id and its owner's address, and sizes the scope to the players there are.
    void SetViewID(const NetworkViewID& viewID);
    // A player beyond the scope set is put in scope.
    bool IsInScope(int32_t initIndex);
    void SetScope(int32_t initIndex, bool inScope);
    void SetInitialStateSent(int32_t initIndex, bool sent);
    bool HasInitialStateSent(int32_t initIndex) const;
    // Writes a 127 or 128 for the observed component; answers whether any value went in full.
    bool PackState(raknet::BitStream& stream, const std::vector<uint8_t>* previous, std::vector<uint8_t>* newRecord,
                   uint8_t identifier);
    // A server sends to every player but the owner (broadcast), a client to the server only.
    void SendStateToPlayers(const raknet::SystemAddress& address, bool broadcast);
    // Reads a 127 or 128 from the stream, positioned after the view id; a script observed reads it with the
    // message's information.
    void ReceiveState(raknet::BitStream& stream, const NetworkMessageInfoRecord& info, uint8_t identifier);
    bool HasReceivedInitialState() const { return m_InitialStateReceived; }

    // On disconnection: every player's initial state is forgotten and the owner's IPv4 address cleared.
    void ForgetConnection();

    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int32_t mode) { m_StateSynchronization = mode; }
    const PPtr<Tessaly::Component>& GetObserved() const { return m_Observed; }
    void SetObserved(Tessaly::Component* observed) { m_Observed = PPtr<Tessaly::Component>(observed); }
    const raknet::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    int32_t GetGroup() const { return m_Group; }
    void SetGroup(int32_t group) { m_Group = group; }
    const std::vector<bool>& GetScope() const { return m_Scope; }

    // The scripting bridge's hook for each script method marked as a remote call: registers the name with
    // the network manager's peer.
    static void RegisterRPCName(const char* methodName, uint8_t handleFlag);
    // The peer's handler of every script call: relays it as its mode asks and invokes it here.
    static void ReceiveScriptRPC(const raknet::RPCParameters& call);
    // The first script of the game object whose method takes the call; the stream is after the call's
    // header.
    static void InvokeRPC(GameObject& gameObject, const char* name, raknet::BitStream& stream,
                          const raknet::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                          NetworkView& view);
    // 1 with the method when the script has it marked as a remote call, 0 when it lacks it, -1 (reported)
    // when the search must stop.
    static int32_t FindRPCMethod(PravixBehaviour* script, const char* name, const NetworkView& view,
                                 ManagedMethodHandle& method);
    // Decodes the parameters from the stream and calls the method; false when they do not match or it raised.
    // An unassigned sender is this peer. Errors name the context (the view).
    static bool InvokeRPCMethod(PravixBehaviour& script, ManagedMethodHandle method, raknet::BitStream& stream,
                                const raknet::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                                const Object& context);

private:
    NetworkViewID m_ViewID;
    PPtr<Tessaly::Component> m_Observed;
    raknet::SystemAddress m_OwnerAddress;
    int32_t m_Group = 0;
    int32_t m_StateSynchronization = kReliableDeltaCompressed;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    std::vector<uint8_t> m_SentRecord;
    std::vector<uint8_t> m_ReceivedRecord;
    // Swapped with a stored record after each message, so that records stop allocating once grown.
    std::vector<uint8_t> m_NewRecord;
    bool m_InitialStateReceived = false;

    bool IsDeltaCompressed() const { return m_StateSynchronization == kReliableDeltaCompressed; }
    enum class ObservedResult
    {
        kSerialized,
        kMissing,
        kUnsupported,
    };
    // Reads or writes the observed component's values by its kind: a rigid body, a transform, an animation
    // or a script.
    ObservedResult SerializeObserved(NetworkStatePacker& packer, const NetworkMessageInfoRecord& info);
};
