#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"

#include <atomic>
#include <new>
#include <pthread.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/Semaphore.h"

struct HLRTThreadGroup::WorkerSlot
{
    EngineThread* m_Thread = nullptr;
    // Null while idle.
    const Enlighten::ThreadGroupTask* m_Task = nullptr;
    Semaphore m_Start;
    Semaphore m_Done;
};

HLRTThreadGroup* HLRTThreadGroup::Create(int threadCount)
{
    void* memory = TESSALY_MALLOC(kMemGI, sizeof(HLRTThreadGroup));
    return memory != nullptr ? new (memory) HLRTThreadGroup(threadCount) : nullptr;
}

HLRTThreadGroup::HLRTThreadGroup(int threadCount)
    : m_ThreadCount(threadCount), m_Threads(kMemDynamicArray), m_Slots(kMemDynamicArray)
{
}

void HLRTThreadGroup::Release()
{
    this->~HLRTThreadGroup();
    TESSALY_FREE(kMemGI, this);
}

HLRTThreadGroup::~HLRTThreadGroup()
{
    Shutdown();
}

void HLRTThreadGroup::Launch()
{
    Shutdown();
    m_Threads.resize_fill(size_t(m_ThreadCount), nullptr);
    m_Slots.resize_fill(size_t(m_ThreadCount), nullptr);
    for (int i = 0; i < m_ThreadCount; ++i)
    {
        m_Threads[i] = new (TESSALY_MALLOC(kMemGI, sizeof(EngineThread))) EngineThread();
        m_Slots[i] = new (TESSALY_MALLOC(kMemGI, sizeof(WorkerSlot))) WorkerSlot();
        m_Slots[i]->m_Start.Create();
        m_Slots[i]->m_Done.Create();
    }
    PrintToConsole("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);
    for (int i = 0; i < m_ThreadCount; ++i)
    {
        WorkerSlot& slot = *m_Slots[i];
        slot.m_Task = nullptr;
        slot.m_Thread = m_Threads[i];
        slot.m_Start.Reset();
        m_Threads[i]->SetName("EnlightenWorker");
        // The thread object belongs to its starter, so the priority is set here and applied at start.
        m_Threads[i]->ChangePriority(EngineThread::kBelowNormalPriority);
        m_Threads[i]->Start(&WorkerMain, &slot, 0, -1);
    }
}

void HLRTThreadGroup::Shutdown()
{
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        if (m_Threads[i] == nullptr)
            continue;
        m_Threads[i]->RequestQuit();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Slots[i]->m_Start.Signal();
        m_Threads[i]->Join();
    }
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        if (m_Threads[i] != nullptr)
        {
            m_Threads[i]->~EngineThread();
            TESSALY_FREE(kMemGI, m_Threads[i]);
        }
        if (m_Slots[i] != nullptr)
        {
            m_Slots[i]->~WorkerSlot();
            TESSALY_FREE(kMemGI, m_Slots[i]);
        }
        m_Threads[i] = nullptr;
        m_Slots[i] = nullptr;
    }
    m_Threads.clear();
    m_Slots.clear();
}

void HLRTThreadGroup::Execute(Enlighten::ThreadGroupTask* tasks)
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        m_Slots[i]->m_Task = &tasks[i];
        m_Slots[i]->m_Done.Reset();
        m_Slots[i]->m_Start.Signal();
    }
    for (WorkerSlot* slot : m_Slots)
        slot->m_Done.WaitForSignal();
}

void* HLRTThreadGroup::WorkerMain(void* argument)
{
    WorkerSlot& slot = *static_cast<WorkerSlot*>(argument);
    EngineThread& thread = *slot.m_Thread;
    PrintToConsole("  Thread -> id: %llx -> priority: %d \n", static_cast<unsigned long long>(pthread_self()),
                   thread.GetPriority());
    while (!thread.IsQuitRequested())
    {
        slot.m_Start.WaitForSignal();
        if (thread.IsQuitRequested())
            break;
        if (slot.m_Task != nullptr)
        {
            Enlighten::RunThreadGroupTask(*slot.m_Task);
            slot.m_Task = nullptr;
        }
        slot.m_Start.Reset();
        slot.m_Done.Signal();
    }
    return nullptr;
}
