#include "Classes/UI/ShellUIModule.h"

#include <memory>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyRenderingView.h"
#include "Classes/UI/TessalyViewController.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Scenes/PluginInterfaceRegistry.h"

namespace shelluimoduledetail
{
std::shared_ptr<ios::View> MakeRenderingView(const ios::Rect& frame)
{
    return std::make_shared<TessalyRenderingView>(frame);
}
} // namespace shelluimoduledetail

void RegisterShellUIModule()
{
    RegisterRenderingViewFactory(&shelluimoduledetail::MakeRenderingView);
    ScreenManager::SetOrientationMaskChangedHook(&AttemptRotationToDeviceOrientation);
    RegisterMetalDisplaySurfaces();
    // The Metal device's table reaches native plug-ins through the engine's registry.
    SetPluginInterfaceRegistry(&RegisterPluginInterfaceByHalves);
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_ui, &RegisterShellUIModule, nullptr);
