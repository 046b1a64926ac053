#include "Platform/iOS/RunLoop.h"

#include <algorithm>

#include "Platform/iOS/DisplayLink.h"

namespace ios
{
RunLoop& RunLoop::Main()
{
    static RunLoop* main = new RunLoop();
    return *main;
}

void RunLoop::PerformOnNextTurn(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PendingCalls.push_back(std::move(call));
    m_HasPendingCalls.store(true, std::memory_order_release);
}

int RunLoop::RunPendingCalls()
{
    // A call that runs the queue itself gets a batch of its own; the outer batch keeps its buffer.
    std::vector<std::function<void()>> nested;
    std::vector<std::function<void()>>& calls = m_RunningCalls ? nested : m_CallBatch;
    if (!m_HasPendingCalls.load(std::memory_order_acquire))
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_PendingCalls.empty())
            return 0;
        calls.swap(m_PendingCalls);
        m_HasPendingCalls.store(false, std::memory_order_relaxed);
    }
    const bool outer = !m_RunningCalls;
    m_RunningCalls = true;
    for (auto& call : calls)
        call();
    const int ran = static_cast<int>(calls.size());
    calls.clear();
    if (outer)
        m_RunningCalls = false;
    return ran;
}

void RunLoop::AddDisplayLink(DisplayLink* link)
{
    if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) == m_DisplayLinks.end())
        m_DisplayLinks.push_back(link);
}

void RunLoop::RemoveDisplayLink(DisplayLink* link)
{
    m_DisplayLinks.erase(std::remove(m_DisplayLinks.begin(), m_DisplayLinks.end(), link), m_DisplayLinks.end());
}

void RunLoop::Run()
{
    m_StopRequested.store(false, std::memory_order_relaxed);
    while (!IsStopRequested())
    {
        const bool ranCalls = RunPendingCalls() > 0;
        if (IsStopRequested())
            break;
        if (m_DisplayLinks.empty())
        {
            if (ranCalls)
                continue;
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_PendingCalls.empty())
                break;
            continue;
        }
        const double time = DisplayClock::WaitForNextRefresh();
        // A firing may invalidate or add links: walk a copy and skip the ones gone since.
        m_FiringLinks.assign(m_DisplayLinks.begin(), m_DisplayLinks.end());
        for (DisplayLink* link : m_FiringLinks)
        {
            if (IsStopRequested())
                break;
            if (std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) != m_DisplayLinks.end())
                link->Refresh(time);
        }
    }
}

void RunLoop::Stop()
{
    m_StopRequested.store(true, std::memory_order_relaxed);
}

bool RunLoop::IsStopRequested() const
{
    return m_StopRequested.load(std::memory_order_relaxed);
}
} // namespace ios
