#include "Classes/Services/ShellServicesModule.h"

#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterInternalCalls.h"
#include "Classes/Services/GameCenterTextures.h"
#include "Classes/Services/NotificationInternalCalls.h"
#include "Classes/Services/TessalyWWWConnectionDelegate.h"

namespace
{
GameCenterTextures s_GameCenterTextures;
} // namespace

void RegisterShellServicesModule()
{
    SetGameCenterTextureService(&s_GameCenterTextures);
    RegisterShellWWWConnections();
    RegisterGameCenterInternalCalls();
    RegisterNotificationInternalCalls();
    RegisterGameCenterPlayerLoopStep();
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_services, &RegisterShellServicesModule, nullptr);
