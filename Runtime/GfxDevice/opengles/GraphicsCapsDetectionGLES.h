#pragma once
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

class GLWrapperGLES;

// OpenGL ES device levels: 1-4 the ES levels, 2-4 the ES 3 levels, 5-12 desktop core 3.2 to 4.5.
enum GfxDeviceLevelGL
{
    kGLESLevelNone = 0,
    kGLESLevelES20 = 1,
    kGLESLevelES30 = 2,
    kGLESLevelES31 = 3,
    kGLESLevelES31AEP = 4,
    kGLESLevelDesktopFirst = 5,
    kGLESLevelMax = 12,
};

// The level a context of the given version supports for the requested level: for an ES request 2.x is
// ES 2.0, 3.0 is ES 3.0 and anything newer sets no limit; for a desktop request 4.x is 7 + minor, 3.3
// and later 3.x 6, other 3.x 5.
GfxDeviceLevelGL SupportedGLLevel(GfxDeviceLevelGL requested, int major, int minor);

// Splits a GL version string the way the capabilities report it: the device version (prefixed with
// "OpenGL " unless its first word is "OpenGL"), the driver text after "OpenGL ES <version>" ("n/a"
// without), and the major number of that version (0 without).
struct GLVersionStringParts
{
    EngineString deviceVersion;
    EngineString driverVersion;
    int versionStringMajor;
};
GLVersionStringParts ParseGLVersionString(const char* version);

// Fills the capabilities from the current context through the wrapper's entry points, at the smaller of
// the requested level and what the context supports; `level` comes back resolved. Once per device, on
// its thread, before any rendering.
void DetectGraphicsCapsGLES(const GLWrapperGLES& wrapper, GraphicsCaps& caps, GraphicsCapsGLES& gles,
                            GfxDeviceLevelGL& level);
// Decides the render-texture formats by trying each as a colour attachment; needs the wrapper's tables.
void DetectRenderTextureFormatsGLES(GLWrapperGLES& wrapper, GraphicsCaps& caps, const GraphicsCapsGLES& gles);
// Whether a 16 x 16 texture of the render-texture format is a complete colour attachment.
bool TestRenderTextureFormatGLES(GLWrapperGLES& wrapper, const GraphicsCapsGLES& gles, int renderTextureFormat);

bool HasRGTexturesGLES(const GLWrapperGLES& wrapper, int level, bool clamped);
bool HasMultisampledRenderToTextureGLES(const GLWrapperGLES& wrapper, bool clamped);
bool HasTextureStorageGLES(const GLWrapperGLES& wrapper, int level, bool clamped, int versionStringMajor);
bool HasDrawBuffersGLES(const GLWrapperGLES& wrapper, int level);
bool HasDisjointTimerQueryGLES(const GLWrapperGLES& wrapper, const char* renderer, bool clamped);
