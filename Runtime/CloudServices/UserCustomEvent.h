#pragma once
#include <cstdint>
#include <map>

#include "Runtime/CloudServices/CloudServiceEvent.h"
#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::Analytics
{
enum CustomParamType : int32_t
{
    kCustomParamInt = 0,
    kCustomParamUInt = 1,
    kCustomParamLong = 2,
    kCustomParamDouble = 3,
    kCustomParamBool = 4,
    kCustomParamString = 5,
};

struct CustomParamValue
{
    CustomParamType type = kCustomParamInt;
    union
    {
        int32_t intValue;
        uint32_t uintValue;
        uint64_t longValue;
        double doubleValue;
        bool boolValue;
    };
    EngineString stringValue;

    CustomParamValue() : longValue(0) {}
};

// A script's event: a name with typed parameters, written in the order they were added. A name already
// used is refused and the event stays as it was.
class UserCustomEvent : public CloudWebService::CloudServiceEvent
{
public:
    explicit UserCustomEvent(const EngineString& name) : CloudServiceEvent("custom", 0), m_EventName(name) {}

    bool AddString(const EngineString& name, const EngineString& value);
    bool AddInt(const EngineString& name, int32_t value);
    bool AddUInt(const EngineString& name, uint32_t value);
    bool AddLong(const EngineString& name, uint64_t value);
    bool AddDouble(const EngineString& name, double value);
    bool AddBool(const EngineString& name, bool value);

    void WriteFields(JsonWriteTransfer& transfer) override;

    const EngineString& GetEventName() const { return m_EventName; }
    uint64_t GetParameterCount() const { return m_ParameterCount; }
    // Name lengths plus value sizes: 4 for the 32-bit kinds, 8 for the 64-bit ones, 1 for a bool, the
    // length of a string.
    uint64_t GetTotalSize() const { return m_TotalSize; }

private:
    bool Add(const EngineString& name, const CustomParamValue& value, uint64_t size);

    EngineString m_EventName;
    std::map<EngineString, CustomParamValue> m_Parameters;
    std::map<uint32_t, EngineString> m_NamesByNumber;
    uint64_t m_ParameterCount = 0;
    uint64_t m_TotalSize = 0;
};

// The timings of one scene load, each a single-precision millisecond value turned into nanoseconds.
class PerfEvent : public CloudWebService::CloudServiceEvent
{
public:
    PerfEvent(const EngineString& sceneName, float backgroundMs, float integrateMs, float timeSlicedIntegrateMs,
              float totalMs);

    void WriteFields(JsonWriteTransfer& transfer) override;

    EngineString m_SceneName;
    uint64_t m_BackgroundTime;
    uint64_t m_IntegrateTime;
    uint64_t m_TimeSlicedIntegrateTime;
    uint64_t m_TotalTime;
};
} // namespace TessalyEngine::Analytics
