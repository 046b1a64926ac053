#include "Runtime/CloudServices/UserCustomEvent.h"

#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::Analytics
{
namespace
{
CustomParamValue Value(CustomParamType type)
{
    CustomParamValue value;
    value.type = type;
    return value;
}

// The parameters as one object, in insertion order.
struct CustomParams
{
    const std::map<EngineString, CustomParamValue>& parameters;
    const std::map<uint32_t, EngineString>& names;

    void Transfer(JsonWriteTransfer& transfer) const
    {
        for (const auto& [number, name] : names)
        {
            const CustomParamValue& value = parameters.at(name);
            switch (value.type)
            {
            case kCustomParamInt:
                transfer.Transfer(value.intValue, name.c_str());
                break;
            case kCustomParamUInt:
                transfer.Transfer(value.uintValue, name.c_str());
                break;
            case kCustomParamLong:
                transfer.Transfer(value.longValue, name.c_str());
                break;
            case kCustomParamDouble:
                transfer.Transfer(value.doubleValue, name.c_str());
                break;
            case kCustomParamBool:
                transfer.Transfer(value.boolValue, name.c_str());
                break;
            case kCustomParamString:
                transfer.Transfer(value.stringValue, name.c_str());
                break;
            }
        }
    }
};

uint64_t Nanoseconds(float milliseconds)
{
    return static_cast<uint64_t>(milliseconds * 1000000.0f);
}
} // namespace

bool UserCustomEvent::Add(const EngineString& name, const CustomParamValue& value, uint64_t size)
{
    if (m_Parameters.count(name) != 0)
        return false;
    m_TotalSize += name.size() + size;
    m_ParameterCount++;
    m_Parameters.emplace(name, value);
    m_NamesByNumber.emplace(static_cast<uint32_t>(m_ParameterCount), name);
    return true;
}

bool UserCustomEvent::AddString(const EngineString& name, const EngineString& value)
{
    CustomParamValue param = Value(kCustomParamString);
    param.stringValue = value;
    return Add(name, param, value.size());
}

bool UserCustomEvent::AddInt(const EngineString& name, int32_t value)
{
    CustomParamValue param = Value(kCustomParamInt);
    param.intValue = value;
    return Add(name, param, 4);
}

bool UserCustomEvent::AddUInt(const EngineString& name, uint32_t value)
{
    CustomParamValue param = Value(kCustomParamUInt);
    param.uintValue = value;
    return Add(name, param, 4);
}

bool UserCustomEvent::AddLong(const EngineString& name, uint64_t value)
{
    CustomParamValue param = Value(kCustomParamLong);
    param.longValue = value;
    return Add(name, param, 8);
}

bool UserCustomEvent::AddDouble(const EngineString& name, double value)
{
    CustomParamValue param = Value(kCustomParamDouble);
    param.doubleValue = value;
    return Add(name, param, 8);
}

bool UserCustomEvent::AddBool(const EngineString& name, bool value)
{
    CustomParamValue param = Value(kCustomParamBool);
    param.boolValue = value;
    return Add(name, param, 1);
}

void UserCustomEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    transfer.Transfer(m_EventName, "name");
    if (m_ParameterCount == 0)
        return;
    CustomParams params{m_Parameters, m_NamesByNumber};
    transfer.Transfer(params, "custom_params");
}

PerfEvent::PerfEvent(const EngineString& sceneName, float backgroundMs, float integrateMs, float timeSlicedIntegrateMs,
                     float totalMs)
    : CloudServiceEvent("sceneLoadingTime", 0), m_SceneName(sceneName), m_BackgroundTime(Nanoseconds(backgroundMs)),
      m_IntegrateTime(Nanoseconds(integrateMs)), m_TimeSlicedIntegrateTime(Nanoseconds(timeSlicedIntegrateMs)),
      m_TotalTime(Nanoseconds(totalMs))
{
}

void PerfEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    transfer.Transfer(m_SceneName, "scene_name");
    transfer.Transfer(m_BackgroundTime, "background_time");
    transfer.Transfer(m_IntegrateTime, "integrate_time");
    transfer.Transfer(m_TimeSlicedIntegrateTime, "ts_integrate_time");
    transfer.Transfer(m_TotalTime, "total_time");
}
} // namespace TessalyEngine::Analytics
