#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"

namespace
{
void RegisterCloudServicesModule()
{
    CloudWebServicesManager::RegisterObjectClass();
    TessalyConnectSettings::RegisterObjectClass();
}
} // namespace

TESSALY_MODULE_REGISTRATION(tessaly_cloudservices, &RegisterCloudServicesModule, nullptr);
