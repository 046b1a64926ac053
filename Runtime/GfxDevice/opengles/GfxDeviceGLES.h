#pragma once
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <utility>

#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ComputeStateGLES.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/opengles/ContextRegistryGLES.h"
#include "Runtime/GfxDevice/opengles/DeviceStateApplyGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/PendingMipmapListGLES.h"
#include "Runtime/GfxDevice/opengles/RenderStateGLES.h"
#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordGLES.h"
#include "Runtime/GfxDevice/opengles/VertexDeclarationGLES.h"

// The OpenGL ES device over the context the platform makes current. Runs direct on the thread that
// owns the context.
struct ImageView;

class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    explicit GfxDeviceGLES(GfxDeviceRenderer renderer);
    ~GfxDeviceGLES() override;

    // Asks the platform for the context and reads the capabilities; false without a context.
    // False (nothing logged) when the shell has no context to give.
    bool Initialize(GfxDeviceLevelGL level);

    void ResetCachedState() override;
    // The native context handle (the platform context's serial), or 1 for the context current on the
    // calling thread, becomes the device's context: its record is made on first use and the GL state
    // cache and the device state go back to their defaults.
    void SetActiveContext(void* nativeContext) override;
    const ContextRegistryGLES& Contexts() const { return m_Contexts; }
    // The GL ES 3 level code, 1 on the GL ES 2 renderer.
    int32_t GetDeviceLevel() const override { return GetGraphicsCapsGLES().level; }
    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    // Front faces follow inverted culling and the user flip; a forced cull mode replaces the raster
    // states' own until it is lifted (-1).
    void SetInvertedCulling(bool inverted) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetUserCullFlip(bool flip) override { m_RenderState.SetUserCullFlip(flip, m_InvertedCulling); }
    bool GetUserCullFlip() const { return m_RenderState.GetUserCullFlip(); }

    // Fixed-function state objects, one per distinct description for the life of the device; setting
    // the object in effect costs a compare.
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override
    {
        return m_RenderState.CreateBlendState(desc);
    }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override
    {
        return m_RenderState.CreateDepthState(desc);
    }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override
    {
        return m_RenderState.CreateStencilState(desc);
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override
    {
        return m_RenderState.CreateRasterState(desc);
    }
    void SetBlendState(const DeviceBlendState* state) override
    {
        m_RenderState.SetBlendState(static_cast<const BlendStateGLES*>(state), ActiveTargets());
    }
    void SetDepthState(const DeviceDepthState* state) override
    {
        m_RenderState.SetDepthState(static_cast<const DepthStateGLES*>(state), ActiveTargets());
    }
    void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) override
    {
        m_RenderState.SetStencilState(static_cast<const StencilStateGLES*>(state), stencilRef);
    }
    // Null re-applies the last raster state under the current depth-bias offsets and forced cull mode.
    void SetRasterState(const DeviceRasterState* state) override
    {
        m_RenderState.SetRasterState(static_cast<const RasterStateGLES*>(state), GetDepthBiasUnitsOffset(),
                                     GetDepthBiasFactorOffset(), m_ForcedCullMode);
    }
    void SetSRGBWrite(bool enable) override { m_RenderState.SetSRGBWrite(enable); }
    bool GetSRGBWrite() const override { return m_RenderState.GetSRGBWrite(); }
    // Wireframe is not drawn on this device.
    void SetWireframe(bool /*wireframe*/) override {}
    bool GetWireframe() const override { return false; }
    // Antialiased lines, which only desktop GL has; nothing in the engine asks for them yet.
    void SetLineSmoothing(bool enable);
    // Selects the back buffer of the eye on a desktop context's default framebuffer. OpenGL ES has one
    // back buffer and refuses per-eye names, as framebuffer objects do, so elsewhere nothing is sent.
    void SetStereoTarget(StereoscopicEye eye) override;
    RenderStateGLES& RenderState() { return m_RenderState; }
    TextureUnitTableGLES& TextureUnits() { return m_TextureUnits; }
    // Surfaces whose mip maps are generated before the next pass.
    PendingMipmapListGLES& PendingMipmaps() { return m_PendingMipmaps; }
    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override;
    RenderSurfaceBase* GetActiveDepthSurface() const override { return ActiveTargets().depth; }
    int32_t GetActiveColorSurfaceCount() const override { return ActiveTargets().colorCount; }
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
    // Reads the rectangle of colour target 0 into the image at the destination position, converting
    // where GL cannot read the image's format; a multisampled target is resolved first. Only the part on
    // both the target and the image is read. False for an image format it cannot read into, and when
    // nothing of the rectangle is on both.
    bool ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                       int destinationY) override;
    // The reads ReadbackImage made while the draws were discarded: each gave its caller pixels that were not
    // drawn for it.
    uint64_t UndrawnReadbacks() const { return m_UndrawnReadbacks; }
    // Copies the rectangle of colour target 0 into the render texture's level 0 at (0, 0), resolving a
    // multisampled target first. Only the part of the rectangle on the target is copied. False when the
    // destination's format cannot be reached (reported) or nothing of the rectangle is on the target.
    // Depth is not grabbed.
    bool GrabIntoRenderTexture(RenderSurfaceBase* destination, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;
    // Resolves a multisampled colour surface (a renderbuffer among the current targets) into the texture
    // of a single-sampled one; other pairs are reported.
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    // Copies the current depth into the destination's depth, where framebuffers can be blitted.
    void CopySurfaceToTexture(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    // The surface's contents need not be kept: not loaded at its next pass, invalidated at the end of this.
    void DiscardSurfaceContents(RenderSurfaceBase* surface) override;
    // Records the targets; their framebuffer is bound and their clears run when the next pass needs them.
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    // The targets become current without counting as a change of the frame (the platform's back buffer).
    void ActivateTargets(const RenderTargetSetup& setup);
    // Binds the current targets and runs their pending clears: before each draw, clear or read of them.
    // keepsHeldDepthClear: for a clear, which may replace a held depth clear instead of making it first,
    // and for a draw that neither tests nor writes depth or stencil, which leaves it held.
    void BeginTargetPass(bool keepsHeldDepthClear = false);
    // The render targets, framebuffers and viewport of the context current on the thread; null while no
    // context is.
    FramebufferManagerGLES* Framebuffers() { return CurrentContextRecord().framebuffers.get(); }
    // The targets set on the current context (none without one).
    const RenderTargetSetup& ActiveTargets() const;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_RenderState.GetViewport(); }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override { m_RenderState.DisableScissor(); }
    bool IsScissorEnabled() const override { return m_RenderState.IsScissorEnabled(); }
    RectInt GetScissorRect() const override { return m_RenderState.GetScissorRect(); }
    bool IsValidState() override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    // Ends the frame for the buffer pool too, and lets the back buffer's depth go before presenting.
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
    // The device's context (the main display's) becomes current on the calling thread, which drives the
    // device until it unbinds it; unbinding leaves the thread without a context.
    void BindDeviceToCallingThread() override;
    void UnbindDeviceFromCallingThread() override;
    void FinishRendering() override;
    // GL's clip space needs no flipped projection here.
    void SetProjectionFlipped(bool /*flipped*/) override {}
    // Multisampled targets resolve as the render targets switch; surface flags carry nothing here.
    void SetRenderSurfaceFlags(RenderSurfaceBase* /*surface*/, uint32_t /*setBits*/, uint32_t /*keepMask*/) override {}
    int32_t ResolveDefaultColorFormat() const override { return GetGraphicsCapsGLES().defaultColorFormat; }
    // Half float where it can be rendered to, else the default colour format.
    int32_t ResolveDefaultHDRFormat() const override;

    // The draw path (DrawPathGLES.cpp).
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                              const uint8_t* const* values) override;
    bool HasActiveShaderStage(int32_t stage) const override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties) override;
    void RecordWorldMatrix(const Matrix4x4f& matrix) override;
    void RecordViewMatrix(const Matrix4x4f& matrix) override;
    void RecordProjectionMatrix(const Matrix4x4f& matrix) override;
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    // Data beyond the buffer's size is refused, so a short write never reads past the caller's bytes.
    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override;
    // Null for a range outside the buffer or a write mode that cannot map.
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, int64_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    // One buffer per chunk, sized to it.
    DynamicVBO* CreateDynamicVertexBuffer() override;
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override;
    void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawProceduralIndexed(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t indexCount,
                               int32_t instanceCount, int32_t firstIndex) override;
    // Flushes what the next draw needs: pending clears, built-in matrices, constant buffers.
    void BeforeDrawCall() override;
    DeviceStateGLES& State() { return m_State; }

    // Texture slots (TextureSlotsGLES.cpp).
    void SetTextures(int32_t shaderStage, int32_t count, const TextureBinding* textures) override;
    void SetTextureSamplingParams(TextureID texture, const TextureSamplingDesc& sampling) override;
    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload) override;
    void UploadTextureSubData2D(TextureID texture, const GfxBulkData& data, int32_t mip, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    void UploadTexture3D(TextureID texture, const GfxBulkData& data, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void UploadTexture2DArray(TextureID texture, const GfxBulkData& data, int64_t elementSize, int32_t width,
                              int32_t height, int32_t elementCount, int32_t format, int32_t mipCount,
                              uint32_t uploadFlags) override;
    void UploadTextureCubeArray(TextureID texture, const GfxBulkData& data, int64_t faceDataSize, int32_t faceSize,
                                int32_t cubeCount, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    // Sparse textures where GL has them; elsewhere the tile size is 1 x 1 and tiles upload nothing.
    TileSize CreateSparseTexture(TextureID texture, int32_t width, int32_t height, int32_t format,
                                 int32_t mipCount) override;
    void UploadSparseTextureTile(TextureID texture, int32_t tileX, int32_t tileY, int32_t mip, const GfxBulkData& data,
                                 int32_t rowBytes) override;
    // The texture stays the registrar's: it is never deleted through the id.
    void RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    void* GetNativeTexturePointer(TextureID texture) const override;
    // Copies between textures of the same block size; a texture without GL texture or of another format
    // group is reported and nothing is copied.
    void CopyTextureWhole(TextureID source, TextureID destination) override;
    void CopyTextureElement(TextureID source, int32_t sourceElement, int32_t sourceMip, TextureID destination,
                            int32_t destinationElement, int32_t destinationMip) override;
    void CopyTextureRegion(TextureID source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX, int32_t sourceY,
                           int32_t width, int32_t height, TextureID destination, int32_t destinationElement,
                           int32_t destinationMip, int32_t destinationX, int32_t destinationY) override;
    void GenerateMips(RenderSurfaceBase* surface) override;
    // Debug labels of the GL objects behind textures, surfaces and buffers, where GL takes labels.
    void SetTextureDebugLabel(TextureID texture, const char* label) override;
    void SetSurfaceDebugLabel(RenderSurfaceBase* surface, const char* label) override;
    void SetBufferDebugLabel(GfxBuffer* buffer, const char* label) override;
    void SetResourceDebugLabel(GpuProgram* program, const char* label) override;
    // The GL name of the buffer's current data buffer; null without one.
    void* GetNativeBufferPointer(GfxBuffer* buffer) const override;
    // The record of the id, made with a GL texture of the dimension when it has none.
    TextureRecordGLES& GetOrCreateTextureRecord(int32_t dimension, TextureID texture);
    // Around an upload from memory: a shader's earlier writes to the texture come first, and the upload
    // counts as a write that later shader reads wait for.
    void BeginCPUTextureWrite(const TextureRecordGLES& record);
    void EndCPUTextureWrite(TextureRecordGLES& record);

    // Compute (ComputeGLES.cpp): nothing is made without compute shaders, and ids and programs the
    // device does not hold are ignored.
    ComputeProgram* CreateComputeProgram(const GfxBulkData& code) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                        std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                        std::vector<ComputeUniform>& uniforms, uint32_t flags) override;
    // Too few elements for the uniform are refused, extra ones dropped; both are reported.
    void UpdateComputeConstantBuffer(ComputeProgram* program, const ComputeUniform& uniform, int32_t byteSize,
                                     const void* data) override;
    // An existing id keeps its buffer.
    void CreateComputeBuffer(int32_t id, int32_t count, int32_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(int32_t id) override;
    void SetComputeBufferData(int32_t id, const GfxBulkData& data) override;
    // Reads at most the buffer's size.
    void GetComputeBufferData(int32_t id, void* destination, int32_t size) override;
    void SetComputeBufferCounterValue(int32_t id, uint32_t value) override;
    // A copy that would end past the destination is reported and not made.
    void CopyComputeBufferCount(int32_t source, int32_t destination, uint32_t offset) override;
    // The GL buffer name.
    void* GetNativeComputeBufferPointer(int32_t id) const override;
    void CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers) override;
    void UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                const int32_t* bindIndices) override;
    void DispatchComputeProgram(int32_t textureCount, const ComputeTextureInput* textures, int32_t bufferCount,
                                const ComputeBufferInput* buffers, int32_t randomWriteCount,
                                const ComputeRandomWriteInput* randomWrites) override;
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override;
    void DispatchComputeIndirect(ComputeProgram* program, int32_t buffer, uint32_t offset) override;
    // Indices 0-7; others are reported and ignored.
    void SetRandomWriteTargetTexture(int32_t index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t buffer) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() const override { return m_Compute.highestRandomWrite != -1; }
    MemoryBarriersGLES& MemoryBarriers() { return m_Compute.barriers; }
    // For dispatches, draws and the programs' value buffers. kNoStorageBufferBinding binds no storage
    // buffer; a counter binding with a negative half binds no counter.
    void BindComputeBuffer(int32_t id, int32_t storageIndex, ComputeCounterBinding counter, bool markUsed,
                           bool markWritten);

    // The shell's framebuffer bindings, kept per context: target 0 draws, 1 reads. The current targets are
    // bound again at the next pass.
    void BindFramebuffer(int target, GLuint framebuffer);
    GLuint BoundFramebuffer(int target);

    // Files the framebuffer bound for drawing (the shell's) as the one that renders the colour/depth pair.
    void CreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int samples);
    // The framebuffer filed for a pair on the current context, 0 when none is.
    GLuint FramebufferForSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) const;

    // The records the texture id map holds for this device's textures.
    TextureRecordGLES* FindTextureRecord(TextureID texture) const;
    TextureRecordGLES* EnsureTextureRecord(TextureID texture);
    void RemoveTextureRecord(TextureID texture);

    int MaxSamples() const { return m_MaxSamples; }
    GLWrapperGLES& GL() { return m_GL; }
    ConstantBufferSetGLES& ConstantBuffers() { return m_ConstantBuffers; }
    // GL ES 3 API: separate draw and read framebuffer targets, blits, invalidation.
    bool HasES3API() const { return GetRenderer() == kGfxRendererOpenGLES3x; }

private:
    bool MakeMainContextCurrent();
    // The record of the context current on the thread: the shell makes its display contexts current
    // around its own GL work without telling the device. The wrapper's framebuffer names follow it.
    ContextRecordGLES& CurrentContextRecord();

    void UploadBuiltinMatrices();
    // Skips 0, which a program's slot takes for "nothing known".
    void ForgetBuiltinMatrices()
    {
        m_BuiltinMatrixGeneration = m_BuiltinMatrixGeneration == UINT32_MAX ? 1 : m_BuiltinMatrixGeneration + 1;
    }
    void BindImageTarget(TextureID texture, int unit);
    void StoreRandomWriteTarget(int32_t index, const ComputeStateGLES::RandomWriteTarget& target);
    // Before each draw: the random-write targets bound, then the pending barriers issued.
    void BindRandomWriteTargets();
    void ReleaseComputeResources();
    // The records of a copy's two textures, null (reported) when the copy cannot be made.
    bool CheckTextureCopy(TextureID source, TextureID destination, const TextureRecordGLES*& sourceRecord,
                          const TextureRecordGLES*& destinationRecord);
    dynamic_array<uint8_t> m_ScratchValues{kMemGfxDevice}; // per-draw property values
    struct SparseTextureGLES
    {
        int32_t width, height, pageWidth, pageHeight, sparseLevels, formatRow;
    };
    std::map<TextureID, SparseTextureGLES> m_SparseTextures;

    GLWrapperGLES m_GL;
    uint64_t m_UndrawnReadbacks = 0;
    DeviceStateGLES m_State;
    // The programs' built-in matrices known from an older generation are uploaded again: a new one begins
    // wherever GL state may have changed behind the device (a context made current, a cached state reset).
    uint32_t m_BuiltinMatrixGeneration = 1;
    ConstantBufferSetGLES m_ConstantBuffers;
    RenderStateGLES m_RenderState{m_GL};
    TextureUnitTableGLES m_TextureUnits;
    PendingMipmapListGLES m_PendingMipmaps;
    VertexDeclarationCacheGLES m_VertexDeclarations;
    bool m_Initialized = false;
    ContextRegistryGLES m_Contexts;
    // The load actions of the targets set last still have to run.
    bool m_TargetClearsPending = false;
    std::map<TextureID, TextureRecordGLES> m_Textures; // node addresses stay: the id map points into it
    ComputeStateGLES m_Compute;
    int m_MaxSamples = 1;
};

// The factory of both OpenGL ES renderers: null when the platform has no context for it.
GfxDevice* CreateGLESDevice(GfxDeviceRenderer renderer);

// The level a renderer asks its context for (the context may support less): ES 2 asks for ES 2.0, ES 3
// for ES 2.0, 3.0 or 3.1 by the shell's OpenGL ES 2, OpenGL ES 3 or Metal code, else ES 3.1 AEP; the
// desktop renderer for 4.5.
GfxDeviceLevelGL RequestedGLESLevel(GfxDeviceRenderer renderer, TessalyRenderingAPI shellAPI);
// The console line of device start-up, from the capabilities the device detected.
std::string GLESDeviceCreationLine(const GraphicsCapsGLES& gles, uint32_t contextHandle);

// The OpenGL ES device as the GLES glue sees it: the main device when it is one.
GfxDeviceGLES* GetGLESDevice();
