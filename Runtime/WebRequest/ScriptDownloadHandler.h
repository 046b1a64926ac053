#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/WebRequest/DownloadHandler.h"

// A download handler whose content goes to a managed object's "ReceiveData" (byte array, length →
// bool) and "ReceiveContentLength" (length → bool). The connection's thread writes into a ring that
// the main thread's pump drains: one producer, one consumer, each advancing only its own counter.
class ScriptDownloadHandler : public DownloadHandler
{
public:
    // ringCapacity is rounded up to a power of two. With a preallocated byte array every delivery
    // reuses it, at most its length at a time.
    ScriptDownloadHandler(ManagedObjectPtr object, uint32_t ringCapacity, ManagedObjectPtr preallocated = nullptr);

    // Waits while the ring is full; returns fewer bytes once the handler stops or fails.
    uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) override;
    // Handed to "ReceiveContentLength" by the next pump.
    void ReserveForContentLength(uint32_t expectedLength) override;
    void MarkDone() override;
    // The bytes live in managed code; only the count is kept.
    const uint8_t* GetData() const override { return nullptr; }
    uint64_t GetContentLength() const override { return m_ContentLength.load(); }
    uint64_t GetDataSize() const override { return m_ReceivedCount.load(); }
    float Progress() const override;
    // Until done and the ring has been drained.
    bool IsBusy() const override;
    uint64_t GetReceivedCount() const { return m_ReceivedCount.load(); }
    // Ends the handler's time on the pump's list at its next pass.
    void Stop();

    // One pass of the main thread; true when the handler must leave the list.
    bool Pump();

protected:
    ~ScriptDownloadHandler() override;

private:
    bool Fail();
    uint32_t Held() const { return m_WriteCounter.load() - m_ReadCounter.load(); }

    ManagedGCHandle m_Object = kInvalidManagedGCHandle;
    ManagedGCHandle m_Preallocated = kInvalidManagedGCHandle;
    int32_t m_PreallocatedLength = 0;
    ManagedMethodHandle m_ReceiveData;
    ManagedMethodHandle m_ReceiveContentLength;
    std::vector<uint8_t> m_Ring;
    std::atomic<uint32_t> m_ReadCounter{0};
    std::atomic<uint32_t> m_WriteCounter{0};
    Semaphore m_Drained;
    std::atomic<uint32_t> m_PendingContentLength{0};
    std::atomic<uint32_t> m_Stop{0};
    std::atomic<uint32_t> m_Failed{0};
    std::atomic<uint64_t> m_ContentLength{0};
    std::atomic<uint64_t> m_ReceivedCount{0};
};

// The main thread's list that WebRequestUpdateStep walks. The list does not hold a reference: the
// owner keeps the handler alive while it is listed.
void AddScriptDownloadHandler(ScriptDownloadHandler* handler);
bool IsScriptDownloadHandlerListed(const ScriptDownloadHandler* handler);
