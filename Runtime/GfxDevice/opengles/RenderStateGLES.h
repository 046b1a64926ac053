#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/opengles/DeviceStateObjectsGLES.h"

class GLWrapperGLES;
class FramebufferManagerGLES;

// The fixed-function part of the OpenGL ES device's state: the state-object caches, the objects in
// effect, viewport, scissor, front face and sRGB writes. Applying an object compares it with the one in
// effect and sends only the GL calls for what differs; everything goes through the wrapper's cache.
// Device thread only.
class RenderStateGLES
{
public:
    explicit RenderStateGLES(GLWrapperGLES& wrapper) : m_GL(wrapper) {}

    // Builds the default objects; the device runs it once, before the first reset.
    void Init();

    const BlendStateGLES* CreateBlendState(const BlendStateDesc& desc) { return m_Caches.Blend(desc); }
    const DepthStateGLES* CreateDepthState(const DepthStateDesc& desc);
    const StencilStateGLES* CreateStencilState(const StencilStateDesc& desc) { return m_Caches.Stencil(desc); }
    const RasterStateGLES* CreateRasterState(const RasterStateDesc& desc);

    // `active` is the render-target binding in effect: a dummy colour surface there writes no colour, a
    // dummy depth surface gets no depth test.
    void SetBlendState(const BlendStateGLES* state, const RenderTargetSetup& active);
    void SetDepthState(const DepthStateGLES* state, const RenderTargetSetup& active);
    void SetStencilState(const StencilStateGLES* state, int reference);
    // The offsets are the device's depth-bias offsets (constant first), forcedCullMode -1 for none. Null
    // re-applies the last state the engine asked for under the current offsets and forced mode.
    void SetRasterState(const RasterStateGLES* state, float biasOffset, float slopeOffset, int forcedCullMode);

    // Front faces are clockwise while inverted culling and the user flip agree.
    void SetUserCullFlip(bool flip, bool invertedCulling);
    bool GetUserCullFlip() const { return m_UserCullFlip; }
    void SendFrontFace(bool invertedCulling);

    void SetSRGBWrite(bool enable);
    bool GetSRGBWrite() const;
    // Recomputes whether the new targets are linear; sRGB writes follow that where the device says so.
    void SetRenderTargetsLinearity(const RenderTargetSetup& setup);

    void SetViewport(const RectInt& rect, FramebufferManagerGLES& manager);
    RectInt GetViewport() const { return m_Viewport; }
    void SetScissorRect(const RectInt& rect, FramebufferManagerGLES& manager);
    void DisableScissor();
    bool IsScissorEnabled() const { return m_ScissorEnabled; }
    RectInt GetScissorRect() const { return m_Scissor; }

    // Clears with every channel, depth and stencil writable whatever the states in effect say; the
    // forced variants stay in effect until the next state is set.
    void ClearWithWriteMasks(bool color, bool depth, bool stencil, const float clearColor[4], int stencilValue,
                             float depthValue);

    // Back to the defaults the state-cache reset establishes in GL: the device runs ResetToDefaults before
    // its GL state reset and InstallDefaults after it.
    void ResetToDefaults();
    void InstallDefaults();

    const BlendStateGLES* CurrentBlend() const { return m_Blend; }
    const DepthStateGLES* CurrentDepth() const { return m_Depth; }
    const StencilStateGLES* CurrentStencil() const { return m_Stencil; }
    int StencilReference() const { return m_StencilReference; }
    const RasterStateGLES* CurrentRaster() const { return m_Raster; }
    const DepthStateGLES* NoDepth() const { return m_NoDepth; }
    const BlendStateGLES* NoColorWrite() const { return m_NoColorWrite; }
    StateObjectCachesGLES& Caches() { return m_Caches; }

private:
    void ApplyBlendState(const BlendStateGLES* state, int targetCount);
    void ApplyDepthState(const DepthStateGLES* state);
    void ApplyTargetBlend(const BlendStateGLES& state, const BlendStateGLES* previous, int target, bool indexed,
                          bool fullUpdate);
    void ApplyEquation(const BlendTargetGLES& target, int index, bool indexed);
    const BlendStateGLES* WithWriteMasks(const BlendStateGLES* state, uint8_t mask);
    void UpdateSRGBWrite();

    GLWrapperGLES& m_GL;
    StateObjectCachesGLES m_Caches;
    const DepthStateGLES* m_NoDepth = nullptr;
    const BlendStateGLES* m_NoColorWrite = nullptr;

    const BlendStateGLES* m_Blend = nullptr;
    const DepthStateGLES* m_Depth = nullptr;
    const StencilStateGLES* m_Stencil = nullptr;
    int m_StencilReference = -1;
    const RasterStateGLES* m_Raster = nullptr;
    // What the engine last asked for, before offsets and the forced cull mode replaced it.
    const RasterStateGLES* m_RequestedRaster = nullptr;

    RectInt m_Viewport{};
    RectInt m_Scissor{};
    bool m_ScissorEnabled = false;
    bool m_UserCullFlip = false;
    bool m_SRGBWriteRequest = false;
    int8_t m_SRGBWriteState = -1;   // -1 not yet sent: the first update always reaches GL
    int8_t m_TargetsAreLinear = -1; // -1 not yet known, counted as false
};
