#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace ios
{
// Runs queued operations on threads of its own, at most a set number at once, in the order queued.
// Threads are started as operations need them and end when the queue runs empty.
class OperationQueue
{
public:
    OperationQueue(std::string name, int maxConcurrentOperationCount);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void AddOperation(std::function<void()> operation);

private:
    void RunWorker();

    std::string m_Name;
    int m_MaxConcurrent;
    std::mutex m_Mutex;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Pending;
    int m_Workers = 0;
    int m_Running = 0;
};
} // namespace ios
