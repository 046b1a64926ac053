#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"

#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

RenderSurfaceBase* GLESCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    return ExecutingGfxDeviceInstance()->AllocEmptyRenderSurface(isColor, desc);
}

bool GLESHasExtension(const char* name)
{
    if (CommandLineHasOption("no-extensions") || !name || !*name)
        return false;
    // The query runs on the current context: its API decides the form of the extension list.
    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::CurrentContext();
    const GfxDeviceGLES* device = GetGLESDevice();
    const bool indexed = context ? context->API() >= ios::kEAGLRenderingAPIOpenGLES3 : device && device->HasES3API();
    if (indexed)
    {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (extension && std::strcmp(extension, name) == 0)
                return true;
        }
        return false;
    }
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions)
        return false;
    return ExtensionListContains(extensions, name);
}
