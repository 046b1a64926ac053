#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

// The OpenGL ES device's render-surface record. Records that share storage (aliases, copies) share the
// reference count; the last one released deletes the GL objects.
struct RenderSurfaceGLES : RenderSurfaceBase
{
    int32_t* storageRefCount;
    GLuint renderbuffer;        // colour or depth renderbuffer, 0 when the surface is a texture or has none
    int32_t formatRow;          // row of the GL format table
    GLuint stencilRenderbuffer; // where depth and stencil cannot share one renderbuffer
    // The device made the GL texture or renderbuffer; the shell deletes the ones it wrapped itself.
    bool ownsStorage;
};
