#include "Runtime/GfxDevice/GfxFrameStats.h"

#include "Runtime/Core/Threads/Clock.h"

void GfxFrameStats::Reset()
{
    ResetStatsCounters(current);
    m_Grabs = 0;
}

void GfxFrameStats::Save()
{
    CopyStatsCounters(saved, current);
    CopyStatsTiming(saved, current);
    m_SavedGrabs = m_Grabs;
}

void GfxFrameStats::Restore()
{
    CopyStatsCounters(current, saved);
    CopyStatsTiming(current, saved);
    m_Grabs = m_SavedGrabs;
}

void GfxFrameStats::RecordTimingStart()
{
    m_TimingStart = MonotonicTimeSeconds();
    m_TimingStarted = true;
}
