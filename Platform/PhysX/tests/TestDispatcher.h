#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/PhysX/CpuDispatcher.h"

// Stands in for the job system: a pool of workers, or, with none, the submitting thread running each
// task at once.
class TestDispatcher final : public physx::PxCpuDispatcher
{
public:
    explicit TestDispatcher(uint32_t workers = 0)
    {
        for (uint32_t i = 0; i < workers; ++i)
            m_Workers.emplace_back([this] { Work(); });
    }
    ~TestDispatcher() override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
        }
        m_Ready.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }

    void SubmitTask(physx::BaseTask& task) override
    {
        ++submitted;
        if (m_Workers.empty())
        {
            task.Run();
            task.Release();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back(&task);
        }
        m_Ready.notify_one();
    }
    uint32_t GetWorkerCount() const override { return static_cast<uint32_t>(m_Workers.size()); }

    std::atomic<int> submitted{0};

private:
    void Work()
    {
        for (;;)
        {
            physx::BaseTask* task;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Ready.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
                if (m_Queue.empty())
                    return;
                task = m_Queue.front();
                m_Queue.pop_front();
            }
            task->Run();
            task->Release();
        }
    }

    std::vector<std::thread> m_Workers;
    std::deque<physx::BaseTask*> m_Queue;
    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    bool m_Stopping = false;
};
