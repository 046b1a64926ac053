#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// The per-graph clock the director advances and every node's frame callbacks read.
enum FrameDataFlags : uint32_t
{
    // Set by the visit that first sees the graph's connections changed; cleared by the next advance.
    kFrameTopologyChanged = 1 << 0,
};

struct FrameData
{
    uint64_t updateId = 0;
    double time = 0;
    uint64_t tickCount = 0;
    uint32_t tickRate = 0;
    double previousTime = 0;
    uint64_t previousTickCount = 0;
    uint32_t previousTickRate = 0;
    float timeScale = 0;
    bool threadSafe = true;
    uint32_t flags = 0;
    // What the player handed to Play for the scripts' "ProcessFrame"; its graph's GC handle pins it.
    ManagedObjectPtr playerData = nullptr;
};

// What a script playable's "PrepareFrame" and "ProcessFrame" receive of the frame.
struct ManagedFrameData
{
    uint64_t updateId;
    double time;
    double previousTime;
    float timeScale;
    uint32_t reserved;

    static ManagedFrameData From(const FrameData& frame)
    {
        return {frame.updateId, frame.time, frame.previousTime, frame.timeScale, 0};
    }
};
static_assert(sizeof(ManagedFrameData) == 32);
