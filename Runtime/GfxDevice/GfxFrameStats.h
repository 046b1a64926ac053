#pragma once

#include "Runtime/GfxDevice/GfxDeviceStats.h"

// The statistics part of a device: the figures of the frame being drawn, the copy a render loop saves
// and restores around work it does not want counted, and when the frame timing started.
class GfxFrameStats
{
public:
    GfxDeviceStats current;
    GfxDeviceStats saved;

    // Zeroes the frame counters; the screen figures and the frame's timing stay.
    void Reset() { ResetStatsCounters(current); }
    void Begin() { BeginStatsTiming(current); }
    void End() { EndStatsTiming(current); }
    // Both keep only the counters and the timing.
    void Save();
    void Restore();
    void CountBatchedDraw() { ++current.batchedDrawCalls; }

    void RecordTimingStart();
    bool IsTimingStarted() const { return m_TimingStarted; }
    double GetTimingStart() const { return m_TimingStart; }

private:
    bool m_TimingStarted = false;
    double m_TimingStart = 0.0;
};
