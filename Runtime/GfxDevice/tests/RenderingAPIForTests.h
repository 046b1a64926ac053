#pragma once
#include "Runtime/GfxDevice/RenderingAPISelection.h"

// Makes the process's rendering-API selection what a shell whose device offers only `api` would
// choose: `api` itself, or none for a code no shell tries. Tests end with kRenderingAPINone.
inline void SelectRenderingAPIForTest(TessalyRenderingAPI api)
{
    class AnyAPIProbe : public RenderingAPIProbe
    {
    public:
        bool CreateOpenGLESContext(TessalyRenderingAPI) override { return true; }
        bool CreateMetalDevice() override { return true; }
    } probe;
    GetRenderingAPISelection() = RenderingAPISelection();
    GetRenderingAPISelection().Select(&api, 1, &probe);
}
