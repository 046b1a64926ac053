#include "Classes/Services/ShellServicesModule.h"

#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterDelivery.h"
#include "Classes/Services/GameCenterInternalCalls.h"
#include "Classes/Services/NotificationInternalCalls.h"
#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Texture2D.h"

namespace
{
// Game Center's player images are engine textures, made as a script makes one.
class EngineGameCenterTextures : public GameCenterTextureService
{
public:
    ManagedObjectPtr CreateTexture(int width, int height) override
    {
        return pravix::NewObject<TessalyEngine::Texture2D>(width, height);
    }
};

EngineGameCenterTextures s_GameCenterTextures;
} // namespace

void RegisterShellServicesModule()
{
    RegisterShellWWWConnections();
    RegisterGameCenterInternalCalls();
    RegisterNotificationInternalCalls();
    RegisterGameCenterPlayerLoopStep();
    SetGameCenterTextureService(&s_GameCenterTextures);
}

void CleanupShellServicesModule()
{
    SetGameCenterTextureService(nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_services, &RegisterShellServicesModule, &CleanupShellServicesModule);
