#pragma once
#include <cstdint>

#include "Runtime/Animation/Director/DirectorGraph.h"
#include "Runtime/Core/Containers/DynamicArray.h"

struct FrameData;
struct StageEntry;
class Playable;

using StageCallback = void (*)(const dynamic_array<StageEntry>& entries);

struct StageCallbackRequest
{
    StageCallback callback;
    DirectorStage stage;
};

// What the scheduler asks of whoever a graph is bound to.
class DirectorGraphPlayer
{
public:
    virtual ~DirectorGraphPlayer() = default;

    // The passes the player runs over its graphs each frame; by default the ProcessFrame pass after the
    // scripts' Update.
    virtual void GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests);
    // A stage saw the connections under root change; players that bind outputs rebind here.
    virtual void OnGraphTopologyChanged(const FrameData&, Playable*, int32_t) {}
};

// Each entry's graph walked from its root with the nodes' ProcessFrame, weight 1 at the root.
void ProcessFramePass(const dynamic_array<StageEntry>& entries);
