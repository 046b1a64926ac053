#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/CloudServices/AnalyticsConfig.h"
#include "Runtime/Core/Containers/EngineString.h"

struct LoadSceneOperationData;
struct OperationTimings;

namespace TessalyEngine::CloudWebService
{
class BaseTessalyConnectClient;
class RemoteConfigRegistry;
} // namespace TessalyEngine::CloudWebService

namespace TessalyEngine::Analytics
{
class UserCustomEvent;

enum CustomEventResult : int32_t
{
    kCustomEventSent = 0,
    kCustomEventNoAnalytics = 1,
    kCustomEventDisabled = 2,
    kCustomEventTooManyParameters = 3,
    kCustomEventSizeLimitExceeded = 4,
    kCustomEventHourlyLimitReached = 5,
};

// Scripts' custom events and the scene-load timings, sent through the connect client's queue within the
// limits of the remote configuration's "analytics" section. Counted: each managed handler and the
// manager hold a reference. Main thread.
class TessalyAnalytics
{
public:
    using Clock = uint64_t (*)();

    // One reference; the clock gives milliseconds since 1970 (the system's when null).
    explicit TessalyAnalytics(CloudWebService::BaseTessalyConnectClient& client, Clock clock = nullptr);
    virtual ~TessalyAnalytics();
    TessalyAnalytics(const TessalyAnalytics&) = delete;
    TessalyAnalytics& operator=(const TessalyAnalytics&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last release destroys the object.
    void Release();

    // Takes the client's configuration registry and reads its "analytics" section from then on; hears of
    // every scene load and its timings while attached.
    void Attach();
    void Detach();
    bool IsAttached() const { return m_Attached; }

    virtual bool IsEnabled() const { return m_Config.enabled; }
    const CloudWebService::AnalyticsConfig& GetConfig() const { return m_Config; }

    CustomEventResult CheckCustomEventLimits(const UserCustomEvent& event);
    // Counts the event in the current hour's window, or opens a new window; false, with nothing changed,
    // once the hour's allowance is spent.
    bool CheckHourlyLimit(uint32_t maxEventsPerHour);
    CustomEventResult SendCustomEvent(UserCustomEvent& event);
    CustomEventResult SendCustomEventName(const EngineString& name);
    // A scene load's four timings in milliseconds; sent without limits while enabled.
    void OnSceneLoadTimings(float backgroundMs, float integrateMs, float timeSlicedIntegrateMs, float totalMs,
                            const EngineString& scenePath);

    // A scene of the build list with a name is reported as "tessaly.sceneLoad", outside the limits.
    void OnSceneLoaded(int32_t sceneHandle);

private:
    static void OnSceneIntegrated(void* analytics, int32_t sceneHandle, LoadSceneOperationData* data, int loadMode);
    static void OnSceneTimings(void* analytics, const OperationTimings* timings, const std::string& scenePath);

    CloudWebService::BaseTessalyConnectClient& m_Client;
    Clock m_Clock;
    std::atomic<int32_t> m_RefCount{1};
    bool m_Attached = false;
    CloudWebService::RemoteConfigRegistry* m_Registry = nullptr;
    CloudWebService::AnalyticsConfig m_Config;
};
} // namespace TessalyEngine::Analytics
