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
// Game Center's player images are textures of the engine's managed API.
class EngineTextures : public GameCenterTextureService
{
public:
    ManagedObjectPtr CreateTexture(int width, int height) override
    {
        return pravix::New<TessalyEngine::Texture2D>(width, height).Get();
    }
};
EngineTextures g_EngineTextures;
} // namespace

void RegisterShellServicesModule()
{
    RegisterShellWWWConnections();
    RegisterGameCenterInternalCalls();
    RegisterNotificationInternalCalls();
    RegisterGameCenterPlayerLoopStep();
    SetGameCenterTextureService(&g_EngineTextures);
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_services, &RegisterShellServicesModule, nullptr);
