#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/CloudServicesLoopSteps.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/CrashReportManager.h"
#include "Runtime/CloudServices/HardwareStatsReport.h"
#include "Runtime/CloudServices/TessalyAnalyticsManager.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/CloudServices/VrDeviceInterface.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace
{
TessalyEngine::CloudWebService::TessalyConnectService* s_Session = nullptr;
TessalyEngine::CloudWebService::HardwareStatsReport* s_HardwareStats = nullptr;
bool s_VrInterfaceRegistered = false;

void RegisterCloudServicesModule()
{
    CloudWebServicesManager::RegisterObjectClass();
    TessalyConnectSettings::RegisterObjectClass();
    TessalyAnalyticsManager::RegisterObjectClass();
    CrashReportManager::RegisterObjectClass();
    // Published during engine initialisation, once the scenes module made the plug-in registry.
    if (!s_VrInterfaceRegistered)
        InitCleanupRegistry::Global().Register([](void*) { PublishVrDeviceInterface(); }, nullptr, 0, nullptr);
    s_VrInterfaceRegistered = true;
    if (s_Session == nullptr)
        s_Session = new TessalyEngine::CloudWebService::TessalyConnectService(ios::UserDefaults::Standard());
    if (s_HardwareStats == nullptr)
    {
        s_HardwareStats = new TessalyEngine::CloudWebService::HardwareStatsReport(
            ios::UserDefaults::Standard(), &TessalyEngine::CloudWebService::TessalyConnectClient::IsInteractiveSession);
    }
}

void CleanupCloudServicesModule()
{
    TessalyEngine::CloudWebService::DestroyConnectClientInstance();
    delete s_HardwareStats;
    s_HardwareStats = nullptr;
    delete s_Session;
    s_Session = nullptr;
}
} // namespace

void UpdateHardwareStatsReport()
{
    if (s_HardwareStats != nullptr)
        s_HardwareStats->Update();
}

TESSALY_MODULE_REGISTRATION(tessaly_cloudservices, &RegisterCloudServicesModule, &CleanupCloudServicesModule);
