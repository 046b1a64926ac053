#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceStats.h"

// The statistics part of a device: the figures of the frame being drawn, the copy a render loop saves
// and restores around work it does not want counted, the frame's grabs into render textures, and when
// the frame timing started.
class GfxFrameStats
{
public:
    GfxDeviceStats current;
    GfxDeviceStats saved;

    // Zeroes the frame counters and the grabs; the screen figures and the frame's timing stay.
    void Reset();
    void Begin() { BeginStatsTiming(current); }
    void End() { EndStatsTiming(current); }
    // Both keep only the counters, the grabs and the timing.
    void Save();
    void Restore();
    void CountBatchedDraw() { ++current.batchedDrawCalls; }
    void CountGrab() { ++m_Grabs; }
    int32_t GetGrabCount() const { return m_Grabs; }

    void RecordTimingStart();
    bool IsTimingStarted() const { return m_TimingStarted; }
    double GetTimingStart() const { return m_TimingStart; }

private:
    int32_t m_Grabs = 0;
    int32_t m_SavedGrabs = 0;
    bool m_TimingStarted = false;
    double m_TimingStart = 0.0;
};
