#pragma once
#include <cstdint>

#include "Runtime/Animation/Director/FrameData.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/AtomicTaggedPointer.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class DirectorGraphPlayer;
class Playable;

// How a graph's clock follows the time manager.
enum DirectorTimeUpdateMode : int32_t
{
    kDirectorTimeScaled = 0,
    // What a player asks for unless it says otherwise; scaled, like 0.
    kDirectorTimePlayerDefault = 1,
    kDirectorTimeUnscaled = 2,
    // Not scheduled: its owner advances it.
    kDirectorTimeManual = 3,
};

// The stage whose PrepareFrame pass a graph runs in; the fixed-step stages first.
enum DirectorStage : int32_t
{
    kDirectorFixedStage = 0,
    kDirectorAfterPhysicsFixedStage = 1,
    kDirectorAfterUpdateStage = 2,
    kDirectorBeforeAnimationStage = 3,
    kDirectorAfterAnimationStage = 4,
    kDirectorAfterLateUpdateStage = 5,
    kDirectorBeforeRenderStage = 6,
};
constexpr int kDirectorStageCount = 7;

struct DirectorGraph;

// A graph's place in one of the scheduler's pending queues.
struct DirectorGraphLink
{
    AtomicNode node;
    DirectorGraph* graph;
};

// One played graph: its bindings (player, root, output port and the last topology hash seen), its
// clock and where the scheduler keeps it.
struct DirectorGraph
{
    DirectorTimeUpdateMode timeUpdateMode = kDirectorTimeScaled;
    dynamic_array<DirectorGraphPlayer*> players{kMemDirector};
    dynamic_array<Playable*> roots{kMemDirector};
    dynamic_array<uint64_t> topologyHashes{kMemDirector};
    dynamic_array<int32_t> outputPorts{kMemDirector};
    FrameData frameData;
    DirectorStage stage = kDirectorAfterUpdateStage;
    bool registered = false;
    bool deleted = false;
    // Kept until the graph is freed: a stage may still be handing the object to scripts after a stop.
    ManagedGCHandle playerDataHandle = kInvalidManagedGCHandle;

    // Links for the scheduler's pending queues; a graph can wait in both at once.
    DirectorGraphLink pendingAddLink{{}, this};
    DirectorGraphLink pendingRemovalLink{{}, this};
};

// The delta a scheduled graph's mode takes from the frame; any unknown mode stands still.
double SelectDirectorDelta(DirectorTimeUpdateMode mode, double scaledDelta, double unscaledDelta);
// One frame of the graph's clock: the current time becomes the previous one.
void AdvanceDirectorGraphTime(DirectorGraph& graph, double delta, float timeScale);
void SetDirectorGraphTime(DirectorGraph& graph, double time);
