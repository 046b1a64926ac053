#include "Runtime/CloudServices/TessalyAnalytics.h"

#include <chrono>

#include "Runtime/CloudServices/BaseTessalyConnectClient.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/UserCustomEvent.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/TessalyScene.h"
#include "Runtime/Settings/BuildSettings.h"

namespace TessalyEngine::Analytics
{
namespace
{
constexpr uint64_t kHourMilliseconds = 3600000;

uint64_t SystemMilliseconds()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
} // namespace

TessalyAnalytics::TessalyAnalytics(CloudWebService::BaseTessalyConnectClient& client, Clock clock)
    : m_Client(client), m_Clock(clock != nullptr ? clock : &SystemMilliseconds)
{
}

TessalyAnalytics::~TessalyAnalytics()
{
    if (m_Attached)
        Detach();
}

void TessalyAnalytics::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void TessalyAnalytics::Attach()
{
    m_Attached = true;
    EngineCallbacks::Get().integratedScene.Register(nullptr, &OnSceneIntegrated, this);
    SceneLoadTimingsCallbacks().Register(nullptr, &OnSceneTimings, this);
    if (m_Registry == nullptr)
    {
        m_Registry = &m_Client.GetRemoteConfigRegistry();
        m_Registry->AddRef();
    }
    m_Config.Register(*m_Registry);
}

void TessalyAnalytics::Detach()
{
    m_Attached = false;
    EngineCallbacks::Get().integratedScene.Unregister(&OnSceneIntegrated, this);
    SceneLoadTimingsCallbacks().Unregister(&OnSceneTimings, this);
    if (m_Registry == nullptr)
        return;
    m_Config.Unregister(*m_Registry);
    m_Registry->Release();
    m_Registry = nullptr;
}

CustomEventResult TessalyAnalytics::CheckCustomEventLimits(const UserCustomEvent& event)
{
    const CloudWebService::CustomEventConfig& limits = m_Config.events.customEvent;
    if (event.GetEventName().size() > limits.maxNameSize)
        return kCustomEventSizeLimitExceeded;
    if (event.GetParameterCount() > limits.maxNumOfItems)
        return kCustomEventTooManyParameters;
    if (event.GetTotalSize() > limits.maxTotalItemsSize)
        return kCustomEventSizeLimitExceeded;
    if (!CheckHourlyLimit(limits.maxEventPerHour))
        return kCustomEventHourlyLimitReached;
    return kCustomEventSent;
}

bool TessalyAnalytics::CheckHourlyLimit(uint32_t maxEventsPerHour)
{
    CloudWebService::PersistentValues& values = m_Client.GetPersistentValues();
    const uint64_t now = m_Clock();
    if (now - values.m_CustomEventTime < kHourMilliseconds)
    {
        const uint64_t count = uint64_t(values.m_CustomEventCount) + 1;
        if (count > maxEventsPerHour)
            return false;
        values.m_CustomEventCount = static_cast<uint32_t>(count);
        return true;
    }
    values.m_CustomEventTime = now;
    values.m_CustomEventCount = 1;
    return true;
}

CustomEventResult TessalyAnalytics::SendCustomEvent(UserCustomEvent& event)
{
    if (!IsEnabled())
        return kCustomEventDisabled;
    const CustomEventResult result = CheckCustomEventLimits(event);
    if (result != kCustomEventSent)
        return result;
    m_Client.QueueEvent(event, false);
    return kCustomEventSent;
}

CustomEventResult TessalyAnalytics::SendCustomEventName(const EngineString& name)
{
    if (!IsEnabled())
        return kCustomEventDisabled;
    UserCustomEvent event(name);
    return SendCustomEvent(event);
}

void TessalyAnalytics::OnSceneLoadTimings(float backgroundMs, float integrateMs, float timeSlicedIntegrateMs,
                                          float totalMs, const EngineString& scenePath)
{
    if (!IsEnabled())
        return;
    PerfEvent event(scenePath, backgroundMs, integrateMs, timeSlicedIntegrateMs, totalMs);
    m_Client.QueueEvent(event, false);
}

void TessalyAnalytics::OnSceneIntegrated(void* analytics, int32_t sceneHandle, LoadSceneOperationData*, int)
{
    static_cast<TessalyAnalytics*>(analytics)->OnSceneLoaded(sceneHandle);
}

void TessalyAnalytics::OnSceneTimings(void* analytics, const OperationTimings* timings, const std::string& scenePath)
{
    static_cast<TessalyAnalytics*>(analytics)->OnSceneLoadTimings(
        timings->perform, timings->integration, timings->timeSliced, timings->total, EngineString(scenePath.c_str()));
}

void TessalyAnalytics::OnSceneLoaded(int32_t sceneHandle)
{
    const RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    const TessalyScene* scene = scenes != nullptr ? scenes->FindSceneByHandle(sceneHandle) : nullptr;
    if (scene == nullptr || !IsEnabled() || scene->GetBuildIndex() < 0 || scene->GetName().empty())
        return;
    const BuildSettings* build = GetBuildSettings();
    UserCustomEvent event("tessaly.sceneLoad");
    event.AddString("level_name", EngineString(scene->GetName().c_str()));
    event.AddInt("level_num", scene->GetBuildIndex());
    event.AddUInt("total_levels", build != nullptr ? static_cast<uint32_t>(build->scenes.size()) : 0u);
    m_Client.QueueEvent(event, false);
}
} // namespace TessalyEngine::Analytics
