#pragma once
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/CloudServices/BaseConnectSettings.h"
#include "Runtime/Core/Containers/EngineString.h"

// The project's cloud-service settings (manager table index 22): the connect client's test mode and
// endpoints, and the settings of the crash reporting, purchasing, analytics and ads services. Main thread.
class TessalyConnectSettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(TessalyConnectSettings)

public:
    static constexpr int32_t kClassID = 310;

    TessalyConnectSettings(MemLabel label, ObjectCreationMode creationMode);
    ~TessalyConnectSettings() override;

    // The test URLs and the services' addresses and ids stay: a reset is not meant to lose them.
    void ResetToDefaults() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    CrashReportingSettings& GetCrashReportingSettings() { return m_CrashReportingSettings; }
    TessalyPurchasingSettings& GetPurchasingSettings() { return m_PurchasingSettings; }
    TessalyAnalyticsSettings& GetAnalyticsSettings() { return m_AnalyticsSettings; }
    TessalyAdsSettings& GetAdsSettings() { return m_AdsSettings; }
    const std::vector<BaseConnectSettings*>& GetServiceSettings() const { return m_ServiceSettings; }

    bool m_Enabled = false;
    bool m_TestMode = false;
    EngineString m_TestEventUrl;
    EngineString m_TestConfigUrl;
    // The connect client's user id once it is known; not stored.
    EngineString m_CloudUserIdCache;

private:
    void RegisterServiceSettings(BaseConnectSettings& settings);

    CrashReportingSettings m_CrashReportingSettings;
    TessalyPurchasingSettings m_PurchasingSettings;
    TessalyAnalyticsSettings m_AnalyticsSettings;
    TessalyAdsSettings m_AdsSettings;
    std::vector<BaseConnectSettings*> m_ServiceSettings;
};

// The loaded manager, or null.
TessalyConnectSettings* GetTessalyConnectSettings();
