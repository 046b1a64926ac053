#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GfxDevice/GfxPresentMode.h"

// The engine's one graphics device interface. Every backend (OpenGL ES in opengles/, Metal in metal/)
// implements it; nothing above it knows which backend runs. Main thread unless an operation says so.

using TextureID = uint32_t;

// Renderer ids: what the device creation maps the shell's API choice to.
enum GfxDeviceRenderer
{
    kGfxRendererNone = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
};

// The common head of every device's render-surface record; a device's full record is
// RenderSurfaceRecordSize bytes and starts with these fields in this order (render plug-ins and the
// shell's surface records read it directly).
struct RenderSurfaceBase
{
    TextureID textureID;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    uint32_t flags;
    int32_t dim;
    uint8_t loadAction;
    uint8_t storeAction;
    uint8_t colorSurface;
    uint8_t backBuffer;
};

// How the shell describes a surface it wraps: depth is always 1 and the back-buffer flag 1 from the shell.
struct RenderSurfaceDesc
{
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t samples;
    int32_t backBuffer;
};

// A surface with this creation flag has no storage of its own (a stand-in for a buffer the engine does
// not own, or one whose storage could not be made).
constexpr uint32_t kSurfaceCreateNoStorage = 0x40;
constexpr int32_t kTexDim2D = 2;

// Load actions of a render-target set-up.
enum RenderBufferLoadAction : uint8_t
{
    kLoadActionLoad = 0,
    kLoadActionClear = 1,
    kLoadActionDontCare = 2,
};

constexpr int kMaxColorRenderTargets = 8;

struct RenderTargetSetup
{
    RenderSurfaceBase* color[kMaxColorRenderTargets];
    RenderSurfaceBase* depth;
    int32_t colorCount;
    int32_t mipLevel;
    int32_t cubeFace;
    int32_t depthSlice;
    int32_t flags;
    uint8_t colorLoadAction[kMaxColorRenderTargets];
    uint8_t colorStoreAction[kMaxColorRenderTargets];
    uint8_t depthLoadAction;
    uint8_t depthStoreAction;
};

bool operator==(const RenderTargetSetup& a, const RenderTargetSetup& b);

// One colour surface (or none) and a depth surface, whole and without a cube face, with one load action
// for both: the set-up of the back buffer and of the copy into the system surface.
RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                    RenderBufferLoadAction loadAction);

// Clear flags of ClearTarget.
enum ClearFlags : uint32_t
{
    kClearColor = 1,
    kClearDepth = 2,
    kClearStencil = 4,
};

// Per-frame counters the devices keep; cleared by ResetFrameStats.
struct GfxDeviceStats
{
    int drawCalls = 0;
    int clears = 0;
};

class GfxDevice
{
public:
    explicit GfxDevice(GfxDeviceRenderer renderer) : m_Renderer(renderer) {}
    virtual ~GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }

    // Forget every cached API state so the next calls re-apply it.
    virtual void ResetCachedState() = 0;

    virtual void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;

    // Render surfaces. The base allocates zeroed records of the device's record size (16-aligned,
    // samples 1) and frees them.
    virtual size_t RenderSurfaceRecordSize(bool isColor) const = 0;
    virtual RenderSurfaceBase* AllocRenderSurface(bool isColor);
    // A record without storage of its own, sized and flagged from the shell's description.
    RenderSurfaceBase* AllocEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);
    virtual void DeallocRenderSurface(RenderSurfaceBase* surface);
    // The device's own record behind a surface handle: the argument itself on a concrete device.
    virtual RenderSurfaceBase* ResolveRenderSurface(RenderSurfaceBase* surface) { return surface; }
    virtual void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) = 0;

    // Texture ids are process-wide, never reused, the first is 11; callable from any thread.
    TextureID AllocateTextureId();
    virtual void DeleteTexture(TextureID texture) = 0;

    // Reads RGBA8 pixels of the active colour target (origin bottom-left, rows bottom-up).
    virtual bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) = 0;

    // Records the set-up's mip level, cube face and depth slice, then makes its surfaces the active
    // targets. Devices skip an unchanged set-up.
    void SetRenderTargetsWithSelectors(const RenderTargetSetup& setup);
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;
    int GetActiveMipLevel() const { return m_ActiveMipLevel; }
    int GetActiveCubeFace() const { return m_ActiveCubeFace; }
    int GetActiveDepthSlice() const { return m_ActiveDepthSlice; }

    // Frame.
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // Both devices present at the frame's end.
    virtual GfxPresentMode GetPresentMode() const { return kPresentAtFrameEnd; }
    // Draws into the left (0) or right (1) eye's buffer; only stereo-capable devices act on it.
    virtual void SetStereoTarget(int /*eye*/) {}
    // Waits until the GPU has finished every submitted command.
    virtual void FinishRendering() = 0;

    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    void ResetFrameStats() { m_Stats = GfxDeviceStats(); }

    // The time the first scene was requested: frame timing counts from there.
    void RecordFrameTimingStart();
    bool IsFrameTimingStarted() const { return m_FrameTimingStarted; }
    double GetFrameTimingStart() const { return m_FrameTimingStart; }

protected:
    GfxDeviceStats m_Stats;
    bool m_InsideFrame = false;

private:
    GfxDeviceRenderer m_Renderer;
    int m_ActiveMipLevel = 0;
    int m_ActiveCubeFace = -1;
    int m_ActiveDepthSlice = 0;
    bool m_FrameTimingStarted = false;
    double m_FrameTimingStart = 0.0;
};

// What the device reports about the GPU once it is created.
struct GraphicsCaps
{
    // Empty when the GPU is supported; otherwise why not.
    EngineString unsupportedGPUText;
    int maxSamples = 1;
};

GraphicsCaps& GraphicsCapsInstance();

// The factory of each renderer's concrete device: every backend registers its own at start-up, and a
// renderer whose backend is not linked has no device.
using GfxDeviceFactory = GfxDevice* (*)(GfxDeviceRenderer renderer);
void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory);

// The rendering API the shell selected (2, 3 OpenGL ES, 4 Metal); the shell's display code registers its
// query.
using SelectedRenderingAPIQuery = int (*)();
void RegisterSelectedRenderingAPIQuery(SelectedRenderingAPIQuery query);
// 0 while no query is registered.
int SelectedRenderingAPI();
// The renderer a rendering API is served by; kGfxRendererNone for an API without one.
GfxDeviceRenderer RendererForRenderingAPI(int api);

// Graphics-threading mode: 0 direct ("force-gfx-direct"), 1 threaded ("force-gfx-mt"), 2 single-threaded
// client ("force-gfx-st"), 3 none given (the default).
void ParseGraphicsThreadingOption();
int GetGraphicsThreadingMode();
void SetGraphicsThreadingMode(int mode);

// Creates and installs the main device for the shell's API; null when there is no renderer for it or
// the device fails to start. Caller flags are 0 from the player.
GfxDevice* CreateGfxDevice(uint32_t callerFlags);
void DestroyGfxDevice();
bool HasGfxDevice();

// The main-thread device.
GfxDevice* GfxDeviceInstance();
// The device that executes commands. Every device runs direct (there is no render thread), so it is
// the main device.
GfxDevice* ExecutingGfxDeviceInstance();
