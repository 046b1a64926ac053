#include "Classes/UI/TessalyRenderingView.h"

#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/GLES/EAGLLayer.h"

namespace
{
int s_LayerClassAPI = 0;
} // namespace

void TessalyRenderingView::InitializeForAPI(int api)
{
    s_LayerClassAPI = api;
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
