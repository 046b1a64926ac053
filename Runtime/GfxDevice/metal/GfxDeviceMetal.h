#pragma once
#include <map>
#include <memory>
#include <mutex>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

namespace mtl
{
class CommandBuffer;
class CommandQueue;
class Device;
class RenderCommandEncoder;
class Texture;
struct RenderPassDescriptor;
} // namespace mtl

// The Metal device over our Metal layer: every frame's work goes into one command buffer that is
// committed at present, so the "GPU" runs it while the next frame is recorded. Surfaces name their
// textures through the device's texture table. Runs direct on the thread that executes graphics
// commands; the texture table is locked because ids are bound from the shell's frame calls too.
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(std::shared_ptr<mtl::Device> device);
    ~GfxDeviceMetal() override;

    const std::shared_ptr<mtl::Device>& Device() const { return m_Device; }

    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    // Stored for the raster states; the device has no raster state of its own yet.
    void SetInvertedCulling(bool inverted) override { m_InvertedCulling = inverted; }
    void SetForceCullMode(int32_t cullMode) override { m_ForcedCullMode = cullMode; }
    void SetUserCullFlip(bool flip) override { m_UserCullFlip = flip; }
    bool GetUserCullFlip() const { return m_UserCullFlip; }
    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override;
    RenderSurfaceBase* GetActiveDepthSurface() const override { return m_Targets.depth; }
    int32_t GetActiveColorSurfaceCount() const override { return m_Targets.colorCount; }
    // The device makes no surface storage of its own yet: its surfaces wrap the shell's textures, so a
    // surface asked of it keeps its record without storage.
    bool CreateColorSurfaceStorage(RenderSurfaceBase*, int32_t) override { return false; }
    bool CreateDepthSurfaceStorage(RenderSurfaceBase*, int32_t) override { return false; }
    void DestroySurfaceStorage(RenderSurfaceBase*) override {}
    bool CanRenderFrame() const override { return true; }
    void* GetNativeDevicePointer() const override { return m_Device.get(); }
    size_t RenderSurfaceRecordSize(bool isColor) const override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    void DeleteTexture(TextureID texture) override;
    bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    bool IsValidState() override { return true; }
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    void FinishRendering() override;

    // The command buffer of the frame being recorded, made on first use.
    mtl::CommandBuffer* CurrentCommandBuffer();

    void BindTexture(TextureID id, std::shared_ptr<mtl::Texture> texture);
    std::shared_ptr<mtl::Texture> TextureForId(TextureID id) const;
    // The record's strong references; the record's pointers follow them.
    void SetSurfaceTextures(RenderSurfaceMetal* surface, std::shared_ptr<mtl::Texture> texture,
                            std::shared_ptr<mtl::Texture> second);

    // A surface's texture (held for the record, else bound to its id) and its second texture.
    std::shared_ptr<mtl::Texture> TextureOf(const RenderSurfaceBase* surface) const;
    std::shared_ptr<mtl::Texture> SecondTextureOf(const RenderSurfaceBase* surface) const;

    // The current targets: set straight, viewport and scissor from the colour surface's size at the
    // set-up's mip level.
    void SetRenderTargetsDirect(const RenderTargetSetup& setup);
    const RenderTargetSetup& CurrentTargets() const { return m_Targets; }
    const int* Viewport() const { return m_Viewport; }

    // A render pass over the current targets with the given load actions; resolves multisample
    // colour into its resolve texture. Null without a colour or depth texture to render into.
    std::unique_ptr<mtl::RenderCommandEncoder> BeginPass(bool clearColor, const float color[4], bool clearDepth,
                                                         float depth, bool clearStencil, int stencil);

    // Writes the Metal device's constant capabilities and what its GPU answers.
    static void FillGraphicsCaps(GraphicsCaps& caps, const mtl::Device& device);

    // Commits the frame's buffer, if any, and waits for everything committed.
    void CommitAndWait();

private:
    struct PassTextures
    {
        std::shared_ptr<mtl::Texture> texture;
        std::shared_ptr<mtl::Texture> second;
    };
    struct SurfaceTextures
    {
        std::shared_ptr<mtl::Texture> texture;
        std::shared_ptr<mtl::Texture> second;
    };

    void Commit();
    PassTextures TexturesOfLocked(const RenderSurfaceBase* surface) const;

    std::shared_ptr<mtl::Device> m_Device;
    std::shared_ptr<mtl::CommandQueue> m_Queue;
    std::shared_ptr<mtl::CommandBuffer> m_CurrentBuffer;
    std::shared_ptr<mtl::CommandBuffer> m_LastCommitted;
    mutable std::mutex m_TableMutex;
    std::map<TextureID, std::shared_ptr<mtl::Texture>> m_Textures;
    std::map<const RenderSurfaceBase*, SurfaceTextures> m_SurfaceTextures;
    RenderTargetSetup m_Targets{};
    int m_Viewport[4] = {0, 0, 0, 0};
    bool m_UserCullFlip = false;
};

// The Metal factory for RegisterGfxDeviceFactory: the device over the Metal device the provider
// answers when the device is created, null without one.
GfxDevice* CreateMetalGfxDevice(GfxDeviceRenderer renderer);
// The main device when it is the Metal one.
GfxDeviceMetal* GetMetalDevice();
// The executing device when it is the Metal one.
GfxDeviceMetal* GetExecutingMetalDevice();
