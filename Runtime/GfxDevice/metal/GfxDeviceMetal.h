#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/metal/MaxCountSemaphore.h"
#include "Runtime/GfxDevice/metal/MetalStateObjects.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/metal/VertexDeclarationCacheMetal.h"

namespace mtl
{
class Buffer;
class CommandBuffer;
class CommandQueue;
class DepthStencilState;
class Device;
class RenderCommandEncoder;
class RenderPipelineState;
class SamplerState;
class Texture;
struct RenderPassDescriptor;
} // namespace mtl
class GpuProgramMetal;
class GpuProgramParameters;
struct ImageView;

// The filter, wrap, anisotropy and mipmap flag of a texture, compared bytewise.
struct SamplerKey
{
    uint8_t filter; // 0 point, 1 bilinear, 2 trilinear
    uint8_t wrap;   // 0 repeat, 1 clamp
    uint8_t anisotropy;
    uint8_t flags; // 1: the texture has mipmaps
};

// A compute buffer: shared memory, optionally with a 4-byte counter in front of the data, and the command
// buffers that last wrote it on the GPU, which the CPU waits for before it touches the memory.
struct ComputeBufferMetal
{
    std::shared_ptr<mtl::Buffer> buffer;
    int64_t mappedOffset = -1;
    int64_t mappedSize = -1;
    uint32_t counterOffset = 0;
    std::shared_ptr<mtl::CommandBuffer> dataWriter;
    std::shared_ptr<mtl::CommandBuffer> counterWriter;
    bool needsCommit = false;
};

struct MetalTextureEntry
{
    std::shared_ptr<mtl::Texture> texture;
    SamplerKey sampler{};
};

namespace mtl
{
enum class PrimitiveType;
}
// The Metal primitive a topology draws as (quads as triangles).
mtl::PrimitiveType MetalPrimitiveFor(GfxPrimitiveType topology);

// The frame counter of the process (1 at start) and the last frame the GPU completed (0 at start).
int32_t MetalCurrentFrame();
int32_t MetalLastCompletedFrame();

// The Metal device over our Metal layer. Each frame's work goes into one command buffer committed at
// present with at most four frames in flight; render passes begin lazily at the first operation that
// needs an encoder. Every member is touched only by the thread that executes device commands.
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    static constexpr int kMaxFramesInFlight = 4;
    static constexpr int kShaderStages = 6;
    static constexpr int kBufferBindStages = 3;
    static constexpr int kTextureUnits = 32;

    explicit GfxDeviceMetal(std::shared_ptr<mtl::Device> device);
    ~GfxDeviceMetal() override;

    const std::shared_ptr<mtl::Device>& Device() const { return m_Device; }

    // Writes the Metal device's capabilities and what its GPU answers.
    static void FillGraphicsCaps(GraphicsCaps& caps, const mtl::Device& device);

    void ResetCachedState() override;
    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetProjectionFlipped(bool flipped) override;
    void SetInvertedCulling(bool inverted) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetUserCullFlip(bool flip) override;
    void SetDepthBiasOffsets(float unitsOffset, float factorOffset) override;

    // State objects, one stored copy per distinct description.
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state) override
    {
        m_BlendState = static_cast<const BlendStateMetal*>(state);
    }
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override;
    void SetSRGBWrite(bool enabled) override { m_SRGBWrite = enabled; }
    bool GetSRGBWrite() const override { return m_SRGBWrite; }
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_FillMode != 0; }

    // Viewport and scissor as passed; on the back buffer they are flipped to the top-left origin.
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    RectInt GetScissorRect() const override { return m_Scissor; }
    const int* PixelViewport() const { return m_PixelViewport; }
    const int* PixelScissor() const { return m_PixelScissor; }

    // Programs, parameters and value buffers for stages 1 to 5 (any may be null); a program that is not
    // one of this device's binds nothing for its stage.
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                              const uint8_t* const* values) override;
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties) override;
    bool HasActiveShaderStage(int32_t stage) const override;
    void DestroyGpuProgram(GpuProgram* program) override;
    // Built-in matrices into the block, constant buffers bound, block committed.
    void BeforeDrawCall() override;
    // Texture ids rebind at their units through the sampler state of their entry.
    void SetTextures(int32_t shaderStage, int32_t count, const TextureBinding* textures) override;

    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, int64_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    // Chunks packed into buffers of at least 4 MiB of vertices and 64 KiB of indices.
    DynamicVBO* CreateDynamicVertexBuffer() override;
    void SetBufferDebugLabel(GfxBuffer* buffer, const char* label) override;
    // A program's label names the pipelines it is drawn with.
    void SetResourceDebugLabel(GpuProgram* program, const char* label) override;
    void* GetNativeBufferPointer(GfxBuffer* buffer) const override;
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override;
    void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawProceduralIndexed(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t indexCount,
                               int32_t instanceCount, int32_t firstIndex) override;

    // Compute buffers; ids without a buffer are ignored. Reads and writes wait for the GPU's writers.
    void CreateComputeBuffer(int32_t id, int32_t count, int32_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(int32_t id) override;
    void SetComputeBufferData(int32_t id, const GfxBulkData& data) override;
    void GetComputeBufferData(int32_t id, void* data, int32_t size) override;
    void SetComputeBufferCounterValue(int32_t id, uint32_t value) override;
    void CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset) override;
    void* GetNativeComputeBufferPointer(int32_t id) const override;
    ComputeBufferMetal* FindComputeBuffer(int32_t id);
    // Binds a compute buffer's data (after its counter) to the vertex (1) or fragment (other) stage.
    void BindComputeBuffer(int stage, int32_t id, int index);
    void DrawProceduralIndirect(GfxPrimitiveType topology, int32_t buffer, uint32_t offset) override;
    void DrawProceduralIndexedIndirect(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t buffer,
                                       uint32_t offset) override;

    // Render surfaces.
    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override;
    RenderSurfaceBase* GetActiveDepthSurface() const override { return m_Targets.depth; }
    int32_t GetActiveColorSurfaceCount() const override { return m_Targets.colorCount; }
    size_t RenderSurfaceRecordSize(bool isColor) const override;
    RenderSurfaceBase* AllocRenderSurface(bool isColor) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    bool CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format) override;
    bool CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat) override;
    void DestroySurfaceStorage(RenderSurfaceBase* surface) override;
    void CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void SetRenderSurfaceFlags(RenderSurfaceBase* surface, uint32_t setBits, uint32_t keepMask) override;
    void DiscardSurfaceContents(RenderSurfaceBase* surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void SetSurfaceDebugLabel(RenderSurfaceBase* surface, const char* label) override;
    // Copies the current depth surface's first level into the destination's texture.
    void CopySurfaceToTexture(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void GenerateMips(RenderSurfaceBase* surface) override;
    // Reads the back buffer: RGBA8 rows bottom-up, the region clipped to the surface (what lies outside
    // is left as it was in the destination); false when nothing of it lies inside.
    bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) override;
    // Reads a region of colour surface 0 into the image at (destinationX, destinationY), converted to its
    // format; the region is clipped to the surface and to the image. False when nothing of it is inside.
    bool ReadbackImage(const ImageView& destination, int x, int y, int width, int height, int destinationX,
                       int destinationY) override;
    // Copies a region of colour surface 0 into the destination's texture at its origin, clipped to both;
    // depth is not grabbed.
    bool GrabIntoRenderTexture(RenderSurfaceBase* destination, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    // The render-into-resolve textures of a depth surface (format 0 gives the default).
    void CreateRenderIntoResolveTextures(RenderSurfaceMetal* surface, int32_t depthFormat);

    // Textures.
    void DeleteTexture(TextureID texture) override;
    // An external texture (an mtl::Texture handle) under the id, retained, replacing the id's texture;
    // a handle that no one owns registers nothing. Unregistering releases it.
    void RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    void* GetNativeTexturePointer(TextureID texture) const override;
    void SetTextureDebugLabel(TextureID texture, const char* label) override;
    void RegisterTexture(TextureID id, std::shared_ptr<mtl::Texture> texture);
    std::shared_ptr<mtl::Texture> TextureForId(TextureID id) const;
    // The texture a concrete surface record renders into.
    static std::shared_ptr<mtl::Texture> TextureOf(const RenderSurfaceBase* surface)
    {
        return surface ? AsMetalSurface(surface)->texture : nullptr;
    }
    // Uncompressed uploads: each slice (cube face, array element) sliceStride bytes after the previous, its
    // levels in order, a 3D level's planes one after the other; the sizes are those of the source format.
    // False when the texture was refused; levels the data does not hold are left out.
    bool UploadTexture(TextureID id, TextureDimension dimension, int32_t width, int32_t height, int32_t depthOrCount,
                       int32_t format, const uint8_t* data, size_t dataSize, size_t sliceStride, int32_t mipCount,
                       int32_t colorSpace);
    void UploadTexture2D(TextureID id, const TextureUpload2DDesc& upload) override;
    // Into one level of a texture made before; the rows are in the texture's own format.
    void UploadTextureSubData2D(TextureID id, const GfxBulkData& data, int32_t mipLevel, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    bool UploadTextureCube(TextureID id, const uint8_t* data, int64_t dataSize, int32_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    // Volumes are always linear.
    void UploadTexture3D(TextureID id, const GfxBulkData& data, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    // The dimension, mip bias and compare mode do not change a Metal sampler here.
    void SetTextureSamplingParams(TextureID id, const TextureSamplingDesc& sampling) override;
    std::shared_ptr<mtl::SamplerState> SamplerStateFor(const SamplerKey& key);

    bool CanRenderFrame() const override { return true; }
    bool IsValidState() override { return true; }
    void BeginFrame() override;
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    // Waits for the last committed command buffer: callers that read presented frames rely on it.
    void FinishRendering() override;
    void* GetNativeDevicePointer() const override { return m_Device.get(); }

    // The command buffer of the frame being recorded (begun when there is none).
    mtl::CommandBuffer* CurrentCommandBuffer();
    // The buffer committed last (null before the first commit).
    const std::shared_ptr<mtl::CommandBuffer>& LastCommittedCommandBuffer() const { return m_LastCommitted; }
    // Commits the current command buffer, waiting for the GPU when asked.
    void CommitCommandBuffer(bool wait);
    mtl::RenderCommandEncoder* RenderEncoder() const { return m_RenderEncoder.get(); }
    bool IsPassActive() const { return m_PassActive; }
    void BeginPassIfNeeded();
    void EndPass();
    const RenderTargetSetup& CurrentTargets() const { return m_Targets; }
    // The buffer-binding step: on the render (stages 1, 2) encoder, recorded in the binding table.
    void BindBuffer(int stage, const std::shared_ptr<mtl::Buffer>& buffer, int32_t offset, int index);
    ConstantBufferRing& Ring() { return m_Ring; }

    int32_t StencilReference() const { return m_StencilReference; }
    const BlendStateMetal* CurrentBlendState() const { return m_BlendState; }
    const DepthStateMetal* CurrentDepthState() const { return m_DepthState; }
    const StencilStateMetal* CurrentStencilState() const { return m_StencilState; }
    const RasterStateMetal* CurrentRasterState() const { return m_RasterState; }
    GpuProgramMetal* CurrentProgram(int stage) const { return m_Programs[stage]; }
    const GpuProgramParameters* CurrentParameters(int stage) const { return m_Parameters[stage]; }
    size_t PipelineCacheSize() const { return m_Pipelines.size(); }

private:
    struct PipelineLookup
    {
        std::shared_ptr<mtl::RenderPipelineState> state;
        bool missingChannel = false;
        int32_t vertexBufferBase = 0;
    };

    void BeginPass(uint32_t clearFlags, const float color[4], float depth, int stencil);
    void ClearWithQuad(uint32_t clearFlags, const float color[4]);
    void DestroyClearPrograms();
    void EndRenderEncoder();
    void SetPixelRect(int* pixel, const RectInt& rect);
    PipelineLookup LookupPipeline(const VertexDeclarationMetal* layout, uint32_t channelMask,
                                  const VertexStreamSource* streams, int streamCount);
    // False when the draw has no pipeline and is skipped.
    bool ApplyState(const VertexDeclarationMetal* layout, uint32_t channelMask, const VertexStreamSource* streams,
                    int streamCount, PipelineLookup& lookup);
    void WriteValues(int stage, const GpuProgramParameters& parameters, const uint8_t* values);
    void BindTexture(int stage, int unit, TextureID id);
    bool ReadColorPixels(const std::shared_ptr<mtl::Texture>& texture, int surfaceHeight, int x, int y, int width,
                         int height, std::vector<uint8_t>& rgba);
    void FrameEnd();
    void WaitForWriter(ComputeBufferMetal& record, std::shared_ptr<mtl::CommandBuffer>& writer);
    void FrameStart();

    std::shared_ptr<mtl::Device> m_Device;
    std::shared_ptr<mtl::CommandQueue> m_Queue;
    std::shared_ptr<mtl::CommandBuffer> m_CommandBuffer;
    std::shared_ptr<mtl::CommandBuffer> m_LastCommitted;
    std::unique_ptr<mtl::RenderCommandEncoder> m_RenderEncoder;
    ConstantBufferRing m_Ring;
    MaxCountSemaphore m_FramesInFlight{kMaxFramesInFlight};
    int32_t m_FrameAtBeginFrame = -1;

    GpuProgramMetal* m_Programs[kShaderStages] = {};
    const GpuProgramParameters* m_Parameters[kShaderStages] = {};

    std::map<PipelineStateKey, std::shared_ptr<mtl::RenderPipelineState>, BytewiseLess<PipelineStateKey>> m_Pipelines;
    std::set<PipelineStateKey, BytewiseLess<PipelineStateKey>> m_ReportedPipelineFailures;
    std::map<DepthStencilKey, std::shared_ptr<mtl::DepthStencilState>, BytewiseLess<DepthStencilKey>> m_DepthStencils;
    std::set<BlendStateMetal, BytewiseLess<BlendStateMetal>> m_BlendStates;
    std::set<DepthStateMetal, BytewiseLess<DepthStateMetal>> m_DepthStates;
    std::set<StencilStateMetal, BytewiseLess<StencilStateMetal>> m_StencilStates;
    std::set<RasterStateMetal, BytewiseLess<RasterStateMetal>> m_RasterStates;
    std::map<SamplerKey, std::shared_ptr<mtl::SamplerState>, BytewiseLess<SamplerKey>> m_Samplers;
    std::unordered_map<TextureID, MetalTextureEntry> m_TextureEntries;
    std::map<int32_t, ComputeBufferMetal> m_ComputeBuffers;

    const BlendStateMetal* m_BlendState = nullptr;
    const RasterStateMetal* m_RasterState = nullptr;
    const DepthStateMetal* m_DepthState = nullptr;
    const StencilStateMetal* m_StencilState = nullptr;
    int32_t m_StencilReference = 0;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    const mtl::RenderPipelineState* m_LastPipeline = nullptr;

    struct BufferBindingEntry
    {
        const mtl::Buffer* buffer = nullptr;
        int32_t offset = -1;
    };
    BufferBindingEntry m_BufferBindings[kBufferBindStages][31];
    int32_t m_TextureBindings[kShaderStages][kTextureUnits];
    bool m_TextureBindingsDirty = true;

    VertexDeclarationCacheMetal m_VertexDeclarations;
    std::shared_ptr<mtl::Buffer> m_DefaultAttributeBuffer;

    RenderTargetSetup m_Targets{};
    bool m_PassActive = false;
    RectInt m_Viewport{};
    RectInt m_Scissor{};
    // Set by a scissor rectangle until it is disabled or a target switch makes the whole target the scissor.
    bool m_ScissorEnabled = false;
    int m_PixelViewport[4] = {};
    int m_PixelScissor[4] = {};

    uint8_t m_UserCullFlip = 0;
    uint8_t m_FillMode = 0;
    bool m_SRGBWrite = false;

    struct ClearProgramSet;
    std::unique_ptr<ClearProgramSet> m_Clear;
    friend struct ClearProgramSetAccess;
};

// The Metal factory for RegisterGfxDeviceFactory: prints the screen size, takes the Metal device from the
// provider and fills the capabilities; null without a Metal device.
GfxDevice* CreateMetalGfxDevice(GfxDeviceRenderer renderer);
// The main device when it is a Metal device itself (null behind a client).
GfxDeviceMetal* GetMetalDevice();
// The concrete device that executes commands when it is the Metal one.
GfxDeviceMetal* GetExecutingMetalDevice();
