#pragma once
#include <memory>

#include "Platform/iOS/UIKit/View.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The base of every view the engine renders into: its layer is the rendering layer of the API the
// shell selected (a GL layer for OpenGL ES 2 and 3, a Metal layer for Metal). Main thread only.
class TessalyRenderingView : public ios::View
{
public:
    using ios::View::View;

    // Chooses the layer class for every rendering view made afterwards; the application delegate calls
    // it once with the selected API, before any rendering view exists.
    static void InitializeForAPI(TessalyRenderingAPI api);
    // The API the layer class was chosen for; none before InitializeForAPI.
    static TessalyRenderingAPI LayerClassAPI();

protected:
    std::unique_ptr<ios::Layer> MakeLayer() const override;
};
