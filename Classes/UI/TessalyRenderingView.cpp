#include "Classes/UI/TessalyRenderingView.h"

#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/GLES/EAGLLayer.h"

namespace
{
TessalyRenderingAPI s_LayerClassAPI = kRenderingAPINone;
} // namespace

void TessalyRenderingView::InitializeForAPI(TessalyRenderingAPI api)
{
    s_LayerClassAPI = api;
}

TessalyRenderingAPI TessalyRenderingView::LayerClassAPI()
{
    return s_LayerClassAPI;
}

std::unique_ptr<ios::Layer> TessalyRenderingView::MakeLayer() const
{
    switch (s_LayerClassAPI)
    {
    case kRenderingAPIOpenGLES2:
    case kRenderingAPIOpenGLES3:
        return std::make_unique<ios::EAGLLayer>();
    case kRenderingAPIMetal:
        return std::make_unique<mtl::MetalLayer>();
    // No layer class yet: the view keeps a plain layer.
    default:
        return ios::View::MakeLayer();
    }
}
