#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"

#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

void GLESClearTarget(GfxDeviceGLES& device, bool color, bool depth, bool stencil, const float clearColor[4],
                     float clearDepth, int clearStencil)
{
    if (!color && !depth && !stencil)
        return;
    // A clear covers the whole target, whatever scissor the last draw left. The write masks are forced
    // through the state objects, so the states in effect and GL keep agreeing.
    device.RenderState().DisableScissor();
    device.RenderState().ClearWithWriteMasks(color, depth, stencil, clearColor, clearStencil, clearDepth);
    ++device.GetFrameStats().clears;
}

RenderSurfaceBase* GLESCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    return ExecutingGfxDeviceInstance()->AllocEmptyRenderSurface(isColor, desc);
}

void GLESFlushPendingTargetActions(GLESTargetState& state)
{
    if (!state.changed)
        return;
    state.changed = false;
    bool color = false;
    for (int i = 0; i < state.setup.colorCount && i < kMaxColorRenderTargets; ++i)
        color = color || state.setup.colorLoadAction[i] == kLoadActionClear;
    const bool depth = state.setup.depth && state.setup.depthLoadAction == kLoadActionClear;
    GfxDeviceGLES* device = GetGLESDevice();
    if ((!color && !depth) || !device)
        return;
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device->RenderState().DisableScissor();
    device->RenderState().ClearWithWriteMasks(color, depth, depth, black, 0, 1.0f);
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

void GLESSetRenderTargetsDirect(GLESTargetState& state, const RenderTargetSetup& setup)
{
    state.setup = setup;
    state.changed = true;
    const RenderSurfaceBase* color = setup.colorCount > 0 ? setup.color[0] : nullptr;
    const RenderSurfaceBase* sizeSource = color ? color : setup.depth;
    const int width = sizeSource ? sizeSource->width : 0;
    const int height = sizeSource ? sizeSource->height : 0;
    state.viewport[0] = 0;
    state.viewport[1] = 0;
    state.viewport[2] = width;
    state.viewport[3] = height;
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}
