#include "Platform/iOS/Services/OperationQueue.h"

#include <pthread.h>
#include <thread>

namespace ios
{
OperationQueue::OperationQueue(std::string name, int maxConcurrentOperationCount)
    : m_Name(std::move(name)), m_MaxConcurrent(maxConcurrentOperationCount < 1 ? 1 : maxConcurrentOperationCount)
{
}

OperationQueue::~OperationQueue()
{
    // Workers use the queue until they end.
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Workers == 0; });
}

void OperationQueue::AddOperation(std::function<void()> operation)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pending.push_back(std::move(operation));
    if (m_Workers - m_Running >= static_cast<int>(m_Pending.size()) || m_Workers >= m_MaxConcurrent)
        return;
    m_Workers++;
    std::thread([this] { RunWorker(); }).detach();
}

void OperationQueue::RunWorker()
{
    // Linux keeps 15 bytes of a thread name.
    pthread_setname_np(pthread_self(), m_Name.substr(0, 15).c_str());
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Pending.empty())
    {
        std::function<void()> operation = std::move(m_Pending.front());
        m_Pending.pop_front();
        m_Running++;
        lock.unlock();
        operation();
        operation = nullptr;
        lock.lock();
        m_Running--;
    }
    m_Workers--;
    m_Idle.notify_all();
}
} // namespace ios
