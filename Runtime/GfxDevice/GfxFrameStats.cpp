#include "Runtime/GfxDevice/GfxFrameStats.h"

#include "Runtime/Core/Threads/Clock.h"

void GfxFrameStats::Save()
{
    CopyStatsCounters(saved, current);
    CopyStatsTiming(saved, current);
}

void GfxFrameStats::Restore()
{
    CopyStatsCounters(current, saved);
    CopyStatsTiming(current, saved);
}

void GfxFrameStats::RecordTimingStart()
{
    m_TimingStart = MonotonicTimeSeconds();
    m_TimingStarted = true;
}
