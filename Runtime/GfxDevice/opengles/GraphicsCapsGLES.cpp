#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

#include <cstdio>

#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"

namespace
{
EngineString Format(const char* format, const char* name, int major = 0, int minor = 0)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, name, major, minor);
    return EngineString(text);
}
} // namespace

GraphicsCapsGLES& GetGraphicsCapsGLES()
{
    static GraphicsCapsGLES caps;
    return caps;
}

EngineString CheckGLESRequirements(GfxDeviceRenderer renderer, const GraphicsCaps& caps, const GraphicsCapsGLES& gles)
{
    const char* name = caps.rendererName.c_str();
    const int major = gles.majorVersion;
    const int minor = gles.minorVersion;
    const int version = major * 10 + minor;
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x)
    {
        const int level = gles.level;
        if ((level == kGLESLevelES31 || level == kGLESLevelES31AEP) && version <= 30)
            return Format("OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        if (level == kGLESLevelES20 && version <= 19)
            return Format("OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        if (level == kGLESLevelES30 && version == 0)
            return Format("Your GPU (%s) or driver doesn't support OpenGL ES 3", name);
        if (level == kGLESLevelES30 && version < 30)
            return Format("OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
    }
    // 3.1 is below the 3.2 the message asks for.
    else if (renderer == kGfxRendererOpenGLCore && version <= 31)
    {
        return Format("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i", name, major,
                      minor);
    }
    return EngineString();
}
