#pragma once
#include <cstdint>
#include <functional>

namespace ios
{
// The display's refresh clock. The real one ticks at the refresh rate and sleeps between ticks; the
// fixed one (the shell's --fixed-dt) advances a virtual time by a set step per tick without sleeping.
class DisplayClock
{
public:
    static constexpr double kRefreshInterval = 1.0 / 60.0;

    // Real refreshes (0) or a virtual step in seconds per refresh.
    static void SetFixedTickSeconds(double seconds);
    static double FixedTickSeconds();
    // Seconds of display time now.
    static double Now();
    // Waits for the next refresh and answers its time; the fixed clock advances without waiting.
    static double WaitForNextRefresh();
};

// Calls its target once every frameInterval display refreshes while it is unpaused and valid,
// from the run loop it is added to.
class DisplayLink
{
public:
    explicit DisplayLink(std::function<void()> target);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    void SetFrameInterval(int interval);
    int FrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }
    // Removes the link from its run loop; it never fires again.
    void Invalidate();
    bool IsValid() const { return m_Valid; }
    // Display time of the last firing.
    double Timestamp() const { return m_Timestamp; }

    void AddToRunLoop(class RunLoop& runLoop);

    // One display refresh at the given time: fires when due.
    void Refresh(double time);

private:
    std::function<void()> m_Target;
    class RunLoop* m_RunLoop = nullptr;
    int m_FrameInterval = 1;
    uint64_t m_RefreshesSinceFire = 0;
    double m_Timestamp = 0.0;
    bool m_Paused = false;
    bool m_Valid = true;
};
} // namespace ios
