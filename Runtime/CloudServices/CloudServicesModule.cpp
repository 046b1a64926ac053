#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"

namespace
{
TessalyEngine::CloudWebService::TessalyConnectService* s_Session = nullptr;

void RegisterCloudServicesModule()
{
    CloudWebServicesManager::RegisterObjectClass();
    TessalyConnectSettings::RegisterObjectClass();
    if (s_Session == nullptr)
        s_Session = new TessalyEngine::CloudWebService::TessalyConnectService(ios::UserDefaults::Standard());
}

void CleanupCloudServicesModule()
{
    TessalyEngine::CloudWebService::DestroyConnectClientInstance();
    delete s_Session;
    s_Session = nullptr;
}
} // namespace

TESSALY_MODULE_REGISTRATION(tessaly_cloudservices, &RegisterCloudServicesModule, &CleanupCloudServicesModule);
