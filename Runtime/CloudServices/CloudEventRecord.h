#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::CloudWebService
{
class SessionEventStore;

// Which group of a session store a record joins.
enum CloudEventKind : uint32_t
{
    kCloudEventDefault = 0,
    kCloudEventDefaultAlternate = 1,
    // The group "2" of its own.
    kCloudEventSeparateGroup = 2,
    // A group of its own made of the record's target; never shares a container.
    kCloudEventOwnTarget = 3,
};

// Delivery flags an event carries into its record.
enum CloudEventFlags : uint32_t
{
    kCloudEventDeliverAtOnce = 1u << 0,
    kCloudEventPersistAtOnce = 1u << 1,
};

// One queued event: its envelope text and where it goes. Shared without copying by everyone who
// keeps it (the sender until it has queued it, the queued job, a session container, the dispatcher's
// reading container), each holding one reference; the holder that drops the last frees it, on
// whichever thread that is.
class CloudEventRecord
{
public:
    // Allocated under the cloud services' label with one reference, the caller's.
    static CloudEventRecord* Create();

    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // True for the call that dropped the last reference and freed the record.
    bool Release();
    int32_t GetReferenceCount() const { return m_References.load(); }

    EngineString text;
    EngineString target;
    uint32_t flags = 0;
    SessionEventStore* owner = nullptr;
    CloudEventKind kind = kCloudEventDefault;

private:
    CloudEventRecord() = default;
    ~CloudEventRecord() = default;
    CloudEventRecord(const CloudEventRecord&) = delete;
    CloudEventRecord& operator=(const CloudEventRecord&) = delete;

    std::atomic<int32_t> m_References{1};
};
} // namespace TessalyEngine::CloudWebService
