#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

class JsonWriteTransfer;

namespace TessalyEngine::CloudWebService
{
class CloudEventRecord;

// An analytics or connect event on its way out: its name, its delivery flags and its time. Each kind
// of event adds its own members after "ts" by overriding WriteFields.
class CloudServiceEvent
{
public:
    CloudServiceEvent(const char* name, uint32_t flags);
    virtual ~CloudServiceEvent() = default;
    CloudServiceEvent(const CloudServiceEvent&) = delete;
    CloudServiceEvent& operator=(const CloudServiceEvent&) = delete;

    // Overrides call the base first, so "ts" is always the first member.
    virtual void WriteFields(JsonWriteTransfer& transfer);

    // The event as compact JSON in the record's text. Version 0 writes the name as the type and the
    // members beside it; any other version wraps the members in "msg" under a versioned type,
    // prefixed when a prefix is given.
    static void WriteEnvelope(CloudServiceEvent& event, CloudEventRecord& record, uint32_t version, const char* prefix);

    const EngineString& GetName() const { return m_Name; }
    uint32_t GetFlags() const { return m_Flags; }
    // Milliseconds since 1970 (UTC), set by the sender just before the envelope is written.
    uint64_t GetTimestamp() const { return m_Timestamp; }
    void SetTimestamp(uint64_t milliseconds) { m_Timestamp = milliseconds; }

private:
    EngineString m_Name;
    uint32_t m_Flags;
    uint64_t m_Timestamp = 0;
};
} // namespace TessalyEngine::CloudWebService
