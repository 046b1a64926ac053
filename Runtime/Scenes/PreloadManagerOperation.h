#pragma once
#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GameCode/AsyncOperation.h"

enum PreloadOperationState : int32_t
{
    kOperationPending = 0,
    kOperationPerformed = 1,
    kOperationDone = 2,
};

// The four timings an operation reports when it is done, in milliseconds.
struct OperationTimings
{
    float perform = 0.0f;
    float integration = 0.0f;
    float timeSliced = 0.0f;
    float total = 0.0f;
};

// An operation the preload manager runs: performed on the loading thread, then integrated on the
// main thread a slice at a time, then done. The state moves 0 -> 1 on the loading thread and
// 1 -> 2 on the main thread, each store behind a full barrier so the work before it is visible.
class PreloadManagerOperation : public AsyncOperation
{
public:
    // A new operation holds its creator's reference.
    template <class T, class... Args> static T* Create(Args&&... args)
    {
        void* memory = AllocateWithLabelOrExit(sizeof(T), alignof(T), kOperationLabel, __FILE__, __LINE__);
        return new (memory) T(std::forward<Args>(args)...);
    }

    bool IsDone() const override { return GetState() == kOperationDone; }
    float GetProgress() const override { return m_Progress.load(std::memory_order_relaxed); }
    int GetPriority() const override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    virtual void ReportTimings(const OperationTimings&) {}
    // Loading thread.
    virtual void Perform() = 0;
    // Main thread, also while Perform still runs; false keeps the operation waiting.
    virtual bool IntegrateTimeSliced(int /*budgetMilliseconds*/) { return true; }
    virtual void IntegrateMainThread() {}
    // An urgent operation makes the frame wait for every operation.
    virtual bool IsUrgent() const { return false; }
    // False holds the loading thread until the main thread has integrated this operation.
    virtual bool CompletesWithoutSignal() const { return true; }
    virtual std::string GetDebugName() const { return std::string(); }

    PreloadOperationState GetState() const
    {
        return static_cast<PreloadOperationState>(m_State.load(std::memory_order_acquire));
    }
    void SetState(PreloadOperationState state)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_State.store(state, std::memory_order_release);
    }
    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }
    // The progress as the loaders write it: a plain float that the load progress record points to.
    std::atomic<float>& ProgressTarget() { return m_Progress; }

    uint64_t performStartTime = 0;
    uint64_t timeSlicedIntegrationTime = 0;
    uint64_t performDuration = 0;

protected:
    ~PreloadManagerOperation() override = default;

private:
    std::atomic<int32_t> m_State{kOperationPending};
    std::atomic<int32_t> m_Priority{0};
    std::atomic<float> m_Progress{0.0f};
};
