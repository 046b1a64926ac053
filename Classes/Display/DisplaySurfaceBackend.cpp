#include "Classes/Display/DisplaySurfaceBackend.h"

#include "Classes/Display/DisplaySurfaceGLES.h"

namespace
{
const DisplaySurfaceBackend* s_GLESBackend = nullptr;
const DisplaySurfaceBackend* s_MetalBackend = nullptr;
} // namespace

void RegisterDisplaySurfaceBackend(TessalyRenderingAPI api, const DisplaySurfaceBackend* backend)
{
    if (api == kRenderingAPIMetal)
        s_MetalBackend = backend;
    else if (api == kRenderingAPIOpenGLES2 || api == kRenderingAPIOpenGLES3)
        s_GLESBackend = backend;
}

const DisplaySurfaceBackend* DisplaySurfaceBackendFor(TessalyRenderingAPI api)
{
    if (api == kRenderingAPIMetal)
        return s_MetalBackend;
    if (api == kRenderingAPIOpenGLES2 || api == kRenderingAPIOpenGLES3)
        return s_GLESBackend ? s_GLESBackend : &GLESDisplaySurfaceBackend();
    return nullptr;
}
