#include "Runtime/CloudServices/TessalyConnectSettings.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"

ClassTypeRecord TessalyConnectSettings::s_TypeRecord;

void TessalyConnectSettings::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<TessalyConnectSettings>(
        &GlobalGameManager::s_TypeRecord, kClassID, "TessalyConnectSettings", "", false));
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TessalyConnectSettings)

TessalyConnectSettings::TessalyConnectSettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
    RegisterServiceSettings(m_CrashReportingSettings);
    RegisterServiceSettings(m_PurchasingSettings);
    RegisterServiceSettings(m_AnalyticsSettings);
    RegisterServiceSettings(m_AdsSettings);
    TessalyEngine::CloudWebService::ConnectClientInstance();
}

TessalyConnectSettings::~TessalyConnectSettings()
{
    for (BaseConnectSettings* settings : m_ServiceSettings)
        settings->OnOwnerDestroyed();
}

void TessalyConnectSettings::RegisterServiceSettings(BaseConnectSettings& settings)
{
    m_ServiceSettings.push_back(&settings);
    settings.SetOwner(this);
}

void TessalyConnectSettings::ResetToDefaults()
{
    m_Enabled = false;
    m_TestMode = false;
    for (BaseConnectSettings* settings : m_ServiceSettings)
        settings->Reset();
}

template <class TransferFunction> void TessalyConnectSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Transfer(m_TestMode, "m_TestMode");
    transfer.Align();
    transfer.Transfer(m_TestEventUrl, "m_TestEventUrl");
    transfer.Transfer(m_TestConfigUrl, "m_TestConfigUrl");
    transfer.Align();
    transfer.Transfer(m_CrashReportingSettings, "CrashReportingSettings");
    transfer.Transfer(m_PurchasingSettings, "TessalyPurchasingSettings");
    transfer.Transfer(m_AnalyticsSettings, "TessalyAnalyticsSettings");
    transfer.Transfer(m_AdsSettings, "TessalyAdsSettings");
}

TessalyConnectSettings* GetTessalyConnectSettings()
{
    return static_cast<TessalyConnectSettings*>(GameManagerByIndex(kTessalyConnectSettingsManager));
}
