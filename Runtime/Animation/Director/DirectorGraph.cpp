#include "Runtime/Animation/Director/DirectorGraph.h"

double SelectDirectorDelta(DirectorTimeUpdateMode mode, double scaledDelta, double unscaledDelta)
{
    switch (mode)
    {
    case kDirectorTimeScaled:
    case kDirectorTimePlayerDefault:
        return scaledDelta;
    case kDirectorTimeUnscaled:
        return unscaledDelta;
    default:
        return 0;
    }
}

void AdvanceDirectorGraphTime(DirectorGraph& graph, double delta, float timeScale)
{
    FrameData& frame = graph.frameData;
    frame.flags = 0;
    frame.timeScale = timeScale;
    ++frame.updateId;
    frame.previousTime = frame.time;
    frame.previousTickCount = frame.tickCount;
    frame.previousTickRate = frame.tickRate;
    // The tick rate is never set, so the tick count stays where it is.
    frame.time = frame.previousTime + delta;
}

void SetDirectorGraphTime(DirectorGraph& graph, double time)
{
    graph.frameData.time = time;
    graph.frameData.tickCount = static_cast<uint64_t>(graph.frameData.tickRate * time);
}
