#pragma once
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/tests/GfxNullOperations.h"

// A backend of the tests' own: it records what the interface asks of it in a shared call list.
class TestGfxDevice : public GfxNullOperations<GfxThreadableDevice>
{
public:
    explicit TestGfxDevice(GfxDeviceRenderer renderer = kGfxRendererOpenGLES3x) : GfxNullOperations(renderer) {}
    ~TestGfxDevice() override { DestroyCommonResources(); }

    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Record(const std::string& call) { Calls().push_back(call); }

    void ResetCachedState() override
    {
        GfxDeviceBase::ResetCachedState();
        Own("ResetCachedState");
    }
    void SetInvertedCulling(bool inverted) override { m_InvertedCulling = inverted; }
    void SetForceCullMode(int32_t mode) override { m_ForcedCullMode = mode; }
    void SetUserCullFlip(bool flip) override { Own(flip ? "CullFlip" : "NoCullFlip"); }

    // State objects that keep their description, one per distinct description.
    template <class Base, class Desc> struct State : Base
    {
        Desc desc;
    };
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override { return Intern(m_Blends, desc); }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override { return Intern(m_Depths, desc); }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override
    {
        return Intern(m_Stencils, desc);
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override { return Intern(m_Rasters, desc); }
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() const override { return m_SRGBWrite; }
    void SetWireframe(bool wireframe) override { m_Wireframe = wireframe; }
    bool GetWireframe() const override { return m_Wireframe; }
    void SetViewport(const RectInt& rect) override { m_Viewport = rect; }
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override
    {
        m_Scissor = rect;
        m_ScissorEnabled = true;
    }
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    RectInt GetScissorRect() const override { return m_Scissor; }

    // Buffers that remember their last upload.
    struct Buffer : GfxBuffer
    {
        std::vector<uint8_t> data;
    };
    GfxBuffer* CreateVertexBuffer() override
    {
        auto* buffer = new Buffer();
        buffer->target = kGfxBufferTargetVertex;
        LinkBuffer(buffer);
        Own("CreateVertexBuffer");
        return buffer;
    }
    GfxBuffer* CreateIndexBuffer() override
    {
        auto* buffer = new Buffer();
        buffer->target = kGfxBufferTargetIndex;
        LinkBuffer(buffer);
        return buffer;
    }
    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t) override
    {
        auto* own = static_cast<Buffer*>(buffer);
        own->usage = usage;
        own->option = option;
        own->size = size;
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Without a source the contents are undefined: zeros here.
        if (bytes != nullptr)
            own->data.assign(bytes, bytes + size);
        else
            own->data.assign(size_t(size), 0);
        Record("UpdateBufferData " + std::to_string(size));
    }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        UnlinkBuffer(buffer);
        Own("DeleteBuffer");
        delete buffer;
    }

    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override { return index == 0 ? active : nullptr; }
    RenderSurfaceBase* GetActiveDepthSurface() const override { return nullptr; }
    int32_t GetActiveColorSurfaceCount() const override { return active != nullptr ? 1 : 0; }
    // Records carry 16 bytes of the device's own after the common head.
    size_t RenderSurfaceRecordSize(bool) const override { return sizeof(RenderSurfaceBase) + 16; }
    // Format 99 has no storage.
    bool CreateColorSurfaceStorage(RenderSurfaceBase*, int32_t format) override { return format != 99; }
    bool CreateDepthSurfaceStorage(RenderSurfaceBase*, int32_t format) override { return format != 99; }
    void DestroySurfaceStorage(RenderSurfaceBase*) override { Own("DestroySurfaceStorage"); }
    void AliasSurfaceTexture(RenderSurfaceBase* surface, TextureID source) override
    {
        Own("Alias " + std::to_string(surface->textureId) + " " + std::to_string(source));
    }
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) override
    {
        Record("BackBuffer");
        GfxDeviceBase::SetBackBufferSurfaces(color, depth);
    }
    void DeleteTexture(TextureID) override { Own("DeleteTexture"); }
    bool CanRenderFrame() const override { return true; }
    void SetRenderTargets(const RenderTargetSetup&) override { Own("Targets"); }
    bool IsValidState() override { return true; }
    void SetShadersThreadable(GpuProgram* const*, const GpuProgramParameters* const*, const uint8_t* const*) override {}

    // Back-buffer records of the device's size, as a concrete device allocates them at initialisation.
    void AllocateBackBufferRecords()
    {
        m_Surfaces.backBufferColor = AllocRenderSurface(true);
        m_Surfaces.backBufferDepth = AllocRenderSurface(false);
    }
    void FreeBackBufferRecords()
    {
        DeallocRenderSurface(m_Surfaces.backBufferColor);
        DeallocRenderSurface(m_Surfaces.backBufferDepth);
        m_Surfaces.backBufferColor = m_Surfaces.backBufferDepth = nullptr;
    }

    RenderSurfaceBase* active = nullptr;

protected:
    // A device that writes each operation it receives in full leaves out the short lines of its own.
    bool m_RecordsOperationsItself = false;
    void Own(const std::string& call) const
    {
        if (!m_RecordsOperationsItself)
            Record(call);
    }

private:
    template <class Base, class Desc> static const Base* Intern(std::deque<State<Base, Desc>>& states, const Desc& desc)
    {
        for (const State<Base, Desc>& state : states)
            if (std::memcmp(&state.desc, &desc, sizeof(Desc)) == 0)
                return &state;
        states.push_back({});
        states.back().desc = desc;
        return &states.back();
    }

    std::deque<State<DeviceBlendState, BlendStateDesc>> m_Blends;
    std::deque<State<DeviceDepthState, DepthStateDesc>> m_Depths;
    std::deque<State<DeviceStencilState, StencilStateDesc>> m_Stencils;
    std::deque<State<DeviceRasterState, RasterStateDesc>> m_Rasters;
    RectInt m_Viewport{};
    RectInt m_Scissor{};
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
};
