#include "Classes/UI/ShellUIModule.h"

#include <memory>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyRenderingView.h"
#include "Classes/UI/TessalyViewController.h"
#include "Runtime/Graphics/ScreenManager.h"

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
}

TESSALY_MODULE_REGISTRATION(tessaly_classes_ui, &RegisterShellUIModule, nullptr);
