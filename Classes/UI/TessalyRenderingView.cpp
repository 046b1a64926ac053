#include "Classes/UI/TessalyRenderingView.h"

#include "Classes/Display/DisplayConnection.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyViewController.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
int s_LayerClassAPI = 0;

std::shared_ptr<ios::View> MakeRenderingView(const ios::Rect& frame)
{
    return std::make_shared<TessalyRenderingView>(frame);
}
} // namespace

void TessalyRenderingView::InitializeForAPI(int api)
{
    s_LayerClassAPI = api;
    RegisterRenderingViewFactory(&MakeRenderingView);
    ScreenManager::SetOrientationMaskChangedHook(&AttemptRotationToDeviceOrientation);
    if (api == 4)
        RegisterMetalDisplaySurfaces();
}

int TessalyRenderingView::LayerClassAPI()
{
    return s_LayerClassAPI;
}

std::unique_ptr<ios::Layer> TessalyRenderingView::MakeLayer() const
{
    switch (s_LayerClassAPI)
    {
    case 2:
    case 3:
        return std::make_unique<ios::EAGLLayer>();
    case 4:
        return std::make_unique<mtl::MetalLayer>();
    // No layer class yet: the view keeps a plain layer.
    default:
        return ios::View::MakeLayer();
    }
}
