#pragma once
#include "Platform/Enlighten/ThreadGroup.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class EngineThread;
class Semaphore;

// The "EnlightenWorker" threads the solver spreads its work over: one slot per thread with its task and
// a start and a done semaphore. Launch, Shutdown and Execute belong to one thread at a time (the
// solver's); the workers touch nothing but their slot and the solver's tasks.
class HLRTThreadGroup : public Enlighten::IThreadGroup
{
public:
    // Created under the GI label; Release destroys it.
    static HLRTThreadGroup* Create(int threadCount);
    void Release() override;
    ~HLRTThreadGroup() override;
    HLRTThreadGroup(const HLRTThreadGroup&) = delete;
    HLRTThreadGroup& operator=(const HLRTThreadGroup&) = delete;

    void Launch() override;
    void Shutdown() override;
    int GetNumThreads() const override { return m_ThreadCount; }
    void Execute(Enlighten::ThreadGroupTask* tasks) override;

    // Null outside Launch to Shutdown.
    const EngineThread* GetThread(int index) const
    {
        return index < int(m_Threads.size()) ? m_Threads[index] : nullptr;
    }

private:
    struct WorkerSlot;

    explicit HLRTThreadGroup(int threadCount);
    static void* WorkerMain(void* slot);

    int m_ThreadCount;
    dynamic_array<EngineThread*> m_Threads;
    dynamic_array<WorkerSlot*> m_Slots;
};
