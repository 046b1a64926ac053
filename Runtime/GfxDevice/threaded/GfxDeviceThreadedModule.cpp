#include "Runtime/GfxDevice/threaded/GfxDeviceThreadedModule.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
GfxDevice* CreateThreadedClient(GfxDeviceRenderer renderer)
{
    GfxDevice* concrete = CreateConcreteGfxDevice(renderer);
    if (concrete == nullptr)
        return nullptr;
    auto* client = new GfxDeviceClient(concrete);
    if (client->IsRunning())
        return client;
    delete client;
    return nullptr;
}
} // namespace

void RegisterGfxDeviceThreadedModule()
{
    RegisterGfxDeviceClientFactory(&CreateThreadedClient);
}

TESSALY_MODULE_REGISTRATION(tessaly_gfxdevice_threaded, &RegisterGfxDeviceThreadedModule, nullptr);
