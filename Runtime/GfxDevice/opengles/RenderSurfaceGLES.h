#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

// The OpenGL ES device's render-surface record.
struct RenderSurfaceGLES : RenderSurfaceBase
{
    GLuint buffer;  // renderbuffer name, 0 when the surface is a texture or has no storage
    int32_t format; // engine format, GraphicsFormatFromGLInternalFormat
    // The device made the renderbuffer; the shell's surfaces keep theirs.
    bool ownsBuffer;
};

// Engine formats the GL surfaces translate to.
enum GLESSurfaceFormat : int32_t
{
    kGLESFormatNone = 0,
    kGLESFormatRGBA8 = 1,
    kGLESFormatDepth24 = 2,
    kGLESFormatDepth24Stencil8 = 3,
};

int32_t GraphicsFormatFromGLInternalFormat(GLenum internalFormat);
