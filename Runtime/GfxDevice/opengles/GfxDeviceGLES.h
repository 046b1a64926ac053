#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <utility>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateApplyGLES.h"
#include "Runtime/GfxDevice/opengles/GLESBlitProgram.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/PendingMipmapListGLES.h"
#include "Runtime/GfxDevice/opengles/RenderStateGLES.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordGLES.h"

// The device's current render targets: the last set-up, with a mark while its load actions are pending.
struct GLESTargetState
{
    RenderTargetSetup setup{};
    bool changed = false;
    GLint viewport[4] = {0, 0, 0, 0};
};

// The OpenGL ES device over the context the platform makes current. Runs direct on the thread that
// owns the context.
class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    explicit GfxDeviceGLES(GfxDeviceRenderer renderer);
    ~GfxDeviceGLES() override;

    // Asks the platform for the context and reads the capabilities; false without a context.
    // False (nothing logged) when the shell has no context to give.
    bool Initialize(GfxDeviceLevelGL level);

    void ResetCachedState() override;
    // The GL ES 3 level code, 1 on the GL ES 2 renderer.
    int32_t GetDeviceLevel() const override { return GraphicsCapsInstance()->gles.level; }
    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    // Front faces follow inverted culling and the user flip; a forced cull mode replaces the raster
    // states' own until it is lifted (-1).
    void SetInvertedCulling(bool inverted) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetUserCullFlip(bool flip) override { m_RenderState.SetUserCullFlip(flip, m_InvertedCulling); }
    bool GetUserCullFlip() const { return m_RenderState.GetUserCullFlip(); }

    // Fixed-function state objects, one per distinct description for the life of the device; setting
    // the object in effect costs a compare.
    const BlendStateGLES* CreateBlendState(const BlendStateDesc& desc) { return m_RenderState.CreateBlendState(desc); }
    const DepthStateGLES* CreateDepthState(const DepthStateDesc& desc) { return m_RenderState.CreateDepthState(desc); }
    const StencilStateGLES* CreateStencilState(const StencilStateDesc& desc)
    {
        return m_RenderState.CreateStencilState(desc);
    }
    const RasterStateGLES* CreateRasterState(const RasterStateDesc& desc)
    {
        return m_RenderState.CreateRasterState(desc);
    }
    void SetBlendState(const BlendStateGLES* state) { m_RenderState.SetBlendState(state, m_TargetState.setup); }
    void SetDepthState(const DepthStateGLES* state) { m_RenderState.SetDepthState(state, m_TargetState.setup); }
    void SetStencilState(const StencilStateGLES* state, int reference)
    {
        m_RenderState.SetStencilState(state, reference);
    }
    // Null re-applies the last raster state under the current depth-bias offsets and forced cull mode.
    void SetRasterState(const RasterStateGLES* state)
    {
        m_RenderState.SetRasterState(state, GetDepthBiasUnitsOffset(), GetDepthBiasFactorOffset(), m_ForcedCullMode);
    }
    void SetSRGBWrite(bool enable) { m_RenderState.SetSRGBWrite(enable); }
    bool GetSRGBWrite() const { return m_RenderState.GetSRGBWrite(); }
    // Wireframe is not drawn on this device.
    void SetWireframe(bool /*wireframe*/) {}
    bool GetWireframe() const { return false; }
    RenderStateGLES& RenderState() { return m_RenderState; }
    TextureUnitTableGLES& TextureUnits() { return m_TextureUnits; }
    // Surfaces whose mip maps are generated before the next pass.
    PendingMipmapListGLES& PendingMipmaps() { return m_PendingMipmaps; }
    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override;
    RenderSurfaceBase* GetActiveDepthSurface() const override { return m_TargetState.setup.depth; }
    int32_t GetActiveColorSurfaceCount() const override { return m_TargetState.setup.colorCount; }
    // A texture for surfaces with a texture id, else a renderbuffer; false for a size or format that
    // cannot be stored.
    bool CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format) override;
    bool CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat) override;
    void DestroySurfaceStorage(RenderSurfaceBase* surface) override;
    void AliasSurfaceTexture(RenderSurfaceBase* surface, TextureID source) override;
    bool CanRenderFrame() const override { return true; }
    size_t RenderSurfaceRecordSize(bool isColor) const override;
    // Also forgets the framebuffers registered for the surface, so a later record at the same address
    // does not inherit them.
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void DeleteTexture(TextureID texture) override;
    bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    bool IsValidState() override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    // Ends the frame for the buffer pool too.
    void EndFrame() override;
    // Creates the block on first use of the id and size; data (when given) replaces its contents.
    void UpdateConstantBuffer(int32_t id, int32_t size, const void* data) override;
    void PresentFrame() override;
    // Errors engine code left are reported before the plug-in runs, and after it the cache forgets every
    // state, since the plug-in may have changed any of it behind the cache.
    void BeforeNativePluginEvent() override;
    // Advanced blending reads the framebuffer; without coherent access each pass waits for the last.
    void BlendBarrier() override;
    // The context is never lost on this platform: the cached state is only re-established.
    bool HandleInvalidState() override
    {
        ResetCachedState();
        return true;
    }
    void AfterNativePluginEvent() override;
    void FlushRendering() override { m_GL.Submit(kGLSubmitFlush); }
    void FinishRendering() override { m_GL.Submit(kGLSubmitFinish); }
    // GL's clip space needs no flipped projection here.
    void SetProjectionFlipped(bool /*flipped*/) override {}
    int32_t ResolveDefaultColorFormat() const override { return GraphicsCapsInstance()->gles.defaultColorFormat; }
    // Half float where it can be rendered to, else the default colour format.
    int32_t ResolveDefaultHDRFormat() const override;

    // Framebuffer bindings through the per-context cache: target 0 draws, 1 reads.
    void BindFramebuffer(int target, GLuint framebuffer);
    GLuint BoundFramebuffer(int target) const;

    // Makes the framebuffer bound for drawing the one that renders the colour/depth pair.
    void CreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int samples);
    // The framebuffer registered for a pair, 0 when none is.
    GLuint FramebufferForSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) const;

    // The records the texture id map holds for this device's textures.
    TextureRecordGLES* FindTextureRecord(TextureID texture) const;
    TextureRecordGLES* EnsureTextureRecord(TextureID texture);
    void RemoveTextureRecord(TextureID texture);

    GLESTargetState& TargetState() { return m_TargetState; }

    // The program copying the rendered image into the system back buffer; the platform builds it on
    // first use.
    GLESBlitProgram& BackbufferBlit();
    GLESBlitProgram& BackbufferBlitRecord() { return m_BackbufferBlit; }

    int MaxSamples() const { return m_MaxSamples; }
    GLWrapperGLES& GL() { return m_GL; }
    ConstantBufferSetGLES& ConstantBuffers() { return m_ConstantBuffers; }
    // GL ES 3 API: separate draw and read framebuffer targets, blits, invalidation.
    bool HasES3API() const { return GetRenderer() == kGfxRendererOpenGLES3x; }

private:
    struct BindingCache
    {
        GLuint framebuffer[2] = {0, 0};
        bool valid[2] = {false, false};
    };
    BindingCache& CurrentCache();
    const BindingCache* FindCurrentCache() const;

    GLWrapperGLES m_GL;
    ConstantBufferSetGLES m_ConstantBuffers;
    RenderStateGLES m_RenderState{m_GL};
    TextureUnitTableGLES m_TextureUnits;
    PendingMipmapListGLES m_PendingMipmaps;
    bool m_Initialized = false;
    std::map<uint64_t, GLContextDefaultsGLES> m_ContextDefaults; // by context serial
    GLESTargetState m_TargetState;
    std::map<uint64_t, BindingCache> m_BindingCaches; // by context serial, 0 without one
    std::map<std::pair<RenderSurfaceBase*, RenderSurfaceBase*>, GLuint> m_SurfaceFramebuffers;
    std::map<TextureID, TextureRecordGLES> m_Textures; // node addresses stay: the id map points into it
    GLESBlitProgram m_BackbufferBlit;
    int m_MaxSamples = 1;
};

// The factory of both OpenGL ES renderers: null when the platform has no context for it.
GfxDevice* CreateGLESDevice(GfxDeviceRenderer renderer);

// The level a renderer asks its context for (the context may support less): ES 2 asks for ES 2.0, ES 3
// for the shell's API code less one (2-5), else ES 3.1 AEP; the desktop renderer for 4.5.
GfxDeviceLevelGL RequestedGLESLevel(GfxDeviceRenderer renderer, int shellAPI);
// The console line of device start-up, from the capabilities the device detected.
std::string GLESDeviceCreationLine(const GraphicsCaps& caps, uint32_t contextHandle);

// The OpenGL ES device as the GLES glue sees it: the main device when it is one.
GfxDeviceGLES* GetGLESDevice();
