#pragma once
#include <cstdint>

#include "Runtime/Animation/Director/PlayableCallbacks.h"
#include "Runtime/Animation/Director/PlayablePorts.h"
#include "Runtime/Pravix/PlayableHandle.h"
#include "Runtime/Pravix/ScriptingTypes.h"

struct FrameData;
struct PlayablePools;
class DirectorGraphPlayer;

enum PlayableKind : int32_t
{
    kAnimationPlayableKind = 0,
    kGenericMixerPlayableKind = 3,
};

enum PlayState : int32_t
{
    kPlayStatePaused = 0,
    kPlayStatePlaying = 1,
};

// What scripts may not do to a node.
enum PlayableLockBits : uint32_t
{
    kCannotChangeInputs = 1 << 0,
    kCannotSetWeights = 1 << 1,
    kCannotDestroy = 1 << 2,
};

// A node of a playable graph: weighted inputs, outputs, a play state and a duration. A node feeds at
// most one output connection per port, so every node is reached by at most one path from a root.
// Connections are not locked: the main thread makes them outside the director's stages, or a graph's
// own evaluation on the thread that owns the graph.
class Playable
{
public:
    Playable(PlayablePools& pools, PlayableKind kind);
    // A script playable: the instance, or when there is none a new object of the class (no constructor
    // run), is kept alive by the node and receives its callbacks.
    Playable(PlayablePools& pools, PlayableKind kind, ManagedClassHandle klass, ManagedObjectPtr instance);
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    // Whether the node may be visited off the main thread: a node whose callbacks are not looked up yet
    // has no counterpart, and one with a counterpart always calls managed code.
    virtual bool IsThreadSafe() const { return m_CallbackIndex == kPlayableCallbacksUnresolved; }
    // The frame callbacks hand the frame to the managed counterpart, when its class has them.
    virtual void PrepareFrame(const FrameData& frame, Playable* parent);
    virtual void ProcessFrame(const FrameData& frame, DirectorGraphPlayer* player, int32_t outputPort);
    virtual void SetDuration(double duration) { m_Duration = duration; }
    virtual double GetDuration() const { return m_Duration; }
    // Tells the counterpart, then every input.
    virtual void SetTime(double time);
    virtual double GetTime() const { return 0; }
    // Stores the state, tells the counterpart, then every input.
    virtual void SetPlayState(PlayState state);
    virtual PlayState GetPlayState() const { return m_PlayState; }
    // The counterpart's class; the engine's managed "Playable" for a node without one.
    virtual ManagedClassHandle GetManagedClass() const;
    virtual bool IsInstanceOfClass(ManagedClassHandle klass) const { return klass == GetManagedClass(); }
    // Runs the counterpart's "OnDestroy" and lets the counterpart go; the destroy queue calls it just
    // before the node is deleted.
    virtual void ReleaseResources();
    // -1 appends with weight 1; an existing index replaces the node and keeps the weight.
    virtual bool SetInputConnection(Playable* node, int index);
    // -1 is output 0. An occupied output is refused: the graph would stop being a tree.
    virtual bool SetOutputConnection(Playable* node, int index);

    // The node's record is taken on first request and kept for the node's life.
    PlayableHandle GetHandle();

    // Negative weights and indices past the inputs are ignored.
    void SetInputWeight(int index, float weight);
    // -1 past the inputs.
    float GetInputWeight(int index) const;

    int GetInputCount() const { return static_cast<int>(m_Ports->m_Inputs.size()); }
    int GetOutputCount() const { return static_cast<int>(m_Ports->m_Outputs.size()); }
    const PlayablePort& GetInput(int index) const { return m_Ports->m_Inputs[index]; }
    const PlayablePort& GetOutput(int index) const { return m_Ports->m_Outputs[index]; }
    uint32_t GetPortSizeClass() const { return m_Ports->m_SizeClass; }
    PlayableKind GetKind() const { return m_Kind; }
    uint32_t GetLockBits() const { return m_LockBits; }
    uint16_t GetCallbackIndex() const { return m_CallbackIndex; }
    ManagedObjectPtr GetManagedInstance() const { return m_ManagedInstance; }
    void SetLockBits(uint32_t bits) { m_LockBits = bits; }

    // A node under the director's label: a plain one, as scripts create generic mixers, or a script
    // playable with a managed counterpart.
    static Playable* Create(PlayablePools& pools, PlayableKind kind, ManagedClassHandle klass = nullptr,
                            ManagedObjectPtr instance = nullptr);
    // Frees a node made by Create; the destroy queue calls it.
    static void Delete(Playable* node);
    // Destroys the node and everything that feeds it, and cuts it from what it feeds. Their handles
    // are invalid at once; the nodes stay in memory until the destroy queue is emptied at the next
    // director stage.
    static void Destroy(Playable* node);
    bool IsBeingDestroyed() const { return (m_Flags & kDestructionInProgress) != 0; }

    // Feeds the source's output into the target's input. A null target changes nothing; a null source
    // leaves an empty input. Refuses a connection that would close a cycle.
    static bool Connect(Playable* source, Playable* target, int sourceOutputIndex, int targetInputIndex);
    static void Disconnect(Playable* target, int inputIndex);
    // A new object of the class that carries the handle: a value type in its first two fields, any
    // other class through its "SetHandle". Null for an invalid handle or a node not of the class.
    static ManagedObjectPtr CastTo(ManagedClassHandle klass, PlayableHandle handle);
    // Whether no node at or above this one, whatever the weights, calls managed code: a weight may
    // rise later without any connection changing.
    bool IsSubtreeThreadSafe() const;

protected:
    PlayState m_PlayState = kPlayStatePlaying;

private:
    enum Flags : uint16_t
    {
        kDestructionInProgress = 1 << 0,
    };

    // Null without a counterpart or when its class has none of the callbacks.
    const PlayableCallbacks* GetCallbacks() const;
    // Whether node is fed, through any chain of outputs, by this node.
    bool Feeds(const Playable* node) const;
    static void ClearFirstOutput(Playable* node);

    // Pinned by the GC handle, so the collector neither frees nor moves it while the node holds it.
    ManagedObjectPtr m_ManagedInstance = nullptr;
    PlayablePools* m_Pools;
    PlayablePorts* m_Ports;
    PlayableHandleRecord* m_HandleRecord = nullptr;
    PlayableKind m_Kind;
    uint16_t m_CallbackIndex = kPlayableCallbacksUnresolved;
    ManagedGCHandle m_GCHandle = kInvalidManagedGCHandle;
    double m_Duration = 0;
    uint32_t m_LockBits = 0;
    uint16_t m_Flags = 0;
};
