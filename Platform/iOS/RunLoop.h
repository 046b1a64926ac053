#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace ios
{
class DisplayLink;

// The main thread's run loop: calls deferred to its next turn, and the display links added to it.
// Deferred calls may be queued from any thread; everything else is main-thread only.
class RunLoop
{
public:
    static RunLoop& Main();

    // Runs the call on the next turn of the loop, after the calls already queued.
    void PerformOnNextTurn(std::function<void()> call);
    // Runs the calls that are queued now (not those they queue); answers how many ran.
    int RunPendingCalls();

    void AddDisplayLink(DisplayLink* link);
    void RemoveDisplayLink(DisplayLink* link);

    // Turns until Stop: pending calls, then the next display refresh of every added link. Without a
    // valid link and with nothing queued the loop has nothing to wait for and returns.
    void Run();
    void Stop();
    bool IsStopRequested() const;

private:
    mutable std::mutex m_Mutex;
    // Queued calls and the batch being run swap buffers each turn, so a steady loop allocates nothing.
    std::vector<std::function<void()>> m_PendingCalls;
    std::vector<std::function<void()>> m_CallBatch;
    // Set with the queue under its lock: a turn with nothing queued takes no lock. A call queued just
    // after the test runs on the next turn, as it would behind the lock.
    std::atomic<bool> m_HasPendingCalls{false};
    bool m_RunningCalls = false;
    std::vector<DisplayLink*> m_DisplayLinks;
    // The links of the refresh being fired: a firing may add or remove links.
    std::vector<DisplayLink*> m_FiringLinks;
    // Read several times a turn: a flag of its own, not under the queue's lock.
    std::atomic<bool> m_StopRequested{false};
};
} // namespace ios
