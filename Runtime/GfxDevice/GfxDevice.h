#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Allocator/IndexAllocator.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ComputeProgramTypes.h"
#include "Runtime/GfxDevice/GeometryJobs.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GfxPresentMode.h"
#include "Runtime/GfxDevice/GpuProgramType.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"
#include "Runtime/GfxDevice/TextureUploadDesc.h"

#include "Runtime/Core/Containers/ThreadSharedObject.h"

class GfxDevice;
struct AsyncUploadRequest;
struct BatchVertexSource;
class DynamicVBO;
class GpuProgram;
class GpuProgramParameters;
class ImmediateModeData;
struct ImageView;
class ShaderPropertySheet;
struct GpuProgramCreateOutput;
struct GpuProgramSource;

// The programs of a pass by shader stage, each with the parameters its values are laid out by; null for
// a stage without a program.
struct ShaderStagePrograms
{
    GpuProgram* programs[kShaderStageCount] = {};
    const GpuProgramParameters* parameters[kShaderStageCount] = {};
};

// The argument records of render jobs that ExecuteAsyncCommand runs; render loops derive their pairs.
struct GfxDeviceAsyncCommand
{
    // Shared by every job of one command.
    struct Arg : ThreadSharedObject
    {
    };
    // One job's own record; the executing device fills in the device before the job runs.
    struct ArgScratch : Arg
    {
        // Runs once after the job function, on the thread that ran it.
        virtual void AfterJobRan() {}
        GfxDevice* device = nullptr;
    };
    using JobFunction = void (*)(ArgScratch* scratch, const Arg* argument);
};

// The engine's one graphics device interface. Every backend (OpenGL ES in opengles/, Metal in metal/)
// implements it; nothing above it knows which backend runs. One thread at a time drives a device: the
// main thread for a direct device. The operations keep the order of the device's command stream.
class GfxDevice
{
public:
    explicit GfxDevice(GfxDeviceRenderer renderer);
    // The most derived destructor calls DestroyCommonResources while its own overrides still run.
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }

    // Forget every cached API state so the next calls re-apply it. Overrides call the base first.
    virtual void ResetCachedState();
    // Around a native plug-in's callback; the base re-applies all state afterwards.
    virtual void BeforeNativePluginEvent() { ResetCachedState(); }
    virtual void AfterNativePluginEvent() { ResetCachedState(); }
    virtual int32_t GetDeviceLevel() const { return 0; }
    virtual void SetActiveGraphicsTier(int32_t tier);
    virtual void SetMaxBufferedFrames(int32_t count) { m_MaxBufferedFrames = count; }
    virtual void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetProjectionFlipped(bool flipped);
    virtual void BlendBarrier() {}
    // Fixed-function state: one object per distinct description (compared byte for byte), kept while
    // the device lives.
    virtual const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) = 0;
    virtual const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) = 0;
    virtual const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) = 0;
    virtual const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) = 0;
    virtual void SetBlendState(const DeviceBlendState* state) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int32_t stencilRef) = 0;
    virtual void SetStencilReferenceBits(int32_t bits) { m_StencilReferenceBits = bits; }
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() const = 0;
    // Both replace what the raster states say: an inverted cull, or one cull mode (-1 none) for all.
    virtual void SetInvertedCulling(bool inverted) = 0;
    virtual void SetForceCullMode(int32_t cullMode) = 0;
    // Triangles drawn as lines where the device can.
    virtual void SetWireframe(bool wireframe) = 0;
    virtual bool GetWireframe() const = 0;

    // Transforms.
    virtual void SetWorldMatrixWithCullFlip(const Matrix4x4f& matrix, uint32_t flags);
    virtual void RecordWorldMatrix(const Matrix4x4f& matrix);
    // Also makes the world the identity.
    virtual void RecordViewMatrix(const Matrix4x4f& matrix);
    // Leaves the view-projection as it was until the view or the flip changes or UpdateViewProjection.
    virtual void RecordProjectionMatrix(const Matrix4x4f& matrix);
    virtual void UpdateViewProjection();
    virtual const Matrix4x4f& GetWorldViewMatrix();
    virtual const Matrix4x4f& GetWorldMatrix() const { return m_World; }
    virtual const Matrix4x4f& GetViewMatrix() const;
    virtual const Matrix4x4f& GetProjectionMatrix() const { return m_ProjectionAsPassed; }
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const;
    // Remaps clip-space depth from -1..1 to 0..1 (1..0 with reversed depth) and flips y when asked; a
    // device whose clip space is -1..1 keeps the matrix.
    virtual void ComputeDeviceProjection(Matrix4x4f& inOut, bool usesMinusOneToOneDepth, bool flipped) const;
    virtual void SetUserCullFlip(bool flip) = 0;
    // Viewport and scissor in pixels of the active target; setting the scissor also enables it.
    virtual void SetViewport(const RectInt& rect) = 0;
    virtual RectInt GetViewport() const = 0;
    virtual void SetScissorRect(const RectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual RectInt GetScissorRect() const = 0;
    // Binds count textures of a value buffer's texture block for the shader stage; the devices' texture
    // slots bind them.
    virtual void SetTextures(int32_t /*shaderStage*/, int32_t /*count*/, const TextureBinding* /*textures*/) {}
    // A device without samplers of its own ignores it.
    virtual void SetTextureSamplingParams(TextureID /*texture*/, const TextureSamplingDesc& /*sampling*/) {}
    // Apply the values of a property sheet to the programs of the current pass; the shared form may keep
    // the sheet by reference (the caller then must not change it), the copy form reads it at once.
    virtual void ApplyShaderPropertiesCopy(const ShaderPropertySheet& /*properties*/) {}
    virtual void ApplyShaderPropertiesShared(const ShaderPropertySheet* properties)
    {
        ApplyShaderPropertiesCopy(*properties);
    }
    // Through the GPU program factory of the program type's family; null for a type this device does not run.
    virtual GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source,
                                         GpuProgramCreateOutput& output);
    // The main thread's form of SetShadersThreadable: the device prepares the stages' values from the two
    // sheets itself (the local sheet's values win). Threadable devices take prepared values only and
    // refuse it.
    virtual void SetShadersMainThread(const ShaderStagePrograms& stages, const ShaderPropertySheet* localProperties,
                                      const ShaderPropertySheet* globalProperties);
    // Whether a program is bound for the stage (1 vertex ... 4 hull, 5 domain); none without a device's own.
    virtual bool HasActiveShaderStage(int32_t /*stage*/) const { return false; }
    // Null is ignored. Devices also unbind the program wherever it is current.
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual void UpdateConstantBuffer(int32_t /*id*/, int32_t /*size*/, const void* /*data*/) {}

    // Buffers. The base makes none; devices that do link each one they create and unlink it on delete.
    virtual GfxBuffer* CreateIndexBuffer() { return nullptr; }
    virtual GfxBuffer* CreateVertexBuffer() { return nullptr; }
    virtual void UpdateBufferData(GfxBuffer* /*buffer*/, int32_t /*usage*/, int32_t /*option*/, int64_t /*size*/,
                                  const void* /*data*/, uint32_t /*flags*/)
    {
    }
    // Null when there is nothing to write into.
    virtual void* BeginBufferWrite(GfxBuffer* /*buffer*/, int64_t /*offset*/, int64_t /*size*/) { return nullptr; }
    virtual void EndBufferWrite(GfxBuffer* /*buffer*/, int64_t /*bytesWritten*/) {}
    virtual void DeleteBuffer(GfxBuffer* /*buffer*/) {}
    // The device's declaration for the layout, made once per distinct layout; null where the device has none.
    virtual VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& /*layout*/) { return nullptr; }
    virtual void DrawBuffers(GfxBuffer* /*indexBuffer*/, const VertexStreamSource* /*streams*/, int /*streamCount*/,
                             const DrawBuffersRange* /*ranges*/, int /*rangeCount*/, VertexDeclaration* /*declaration*/,
                             uint32_t /*channelMask*/)
    {
    }
    // Geometry jobs: the device maps each job's buffer ranges (or one shared dynamic chunk), runs the job
    // functions on worker threads and closes the writes when the job is ended. Only the device's owning
    // thread calls these; a job's memory must not be read before its end.
    virtual void ScheduleGeometryJobs(JobFunction jobFunction, GeometryJob* jobs, int32_t count);
    // The jobs share one chunk whose stride is the least common multiple of theirs; a job without vertices
    // or indices, or without chunk storage, gets null pointers.
    virtual void ScheduleDynamicGeometryJobs(JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                                             DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                                             DynamicVBOChunkHandle* outChunk);
    // A stale or already ended fence does nothing.
    virtual void EndGeometryJob(uint32_t fence);
    virtual void EndAllGeometryJobs();
    // Completes the render jobs still pending on this device.
    virtual void SyncAsyncWork();
    // Dynamic batching: small meshes transformed into one chunk and drawn with one call. A batch whose chunk
    // could not be had stays closed and ignores its adds and its end.
    virtual void BeginDynamicBatch(const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
                                   VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                                   GfxPrimitiveType topology);
    virtual void AddDynamicBatchGeometry(const Matrix4x4f& matrix, const BatchVertexSource& source, int32_t firstVertex,
                                         int32_t vertexCount, const uint16_t* indices, int32_t indexCount);
    // The value goes to the world-matrix operation with the identity matrix.
    virtual void EndDynamicBatch(uint32_t cullFlipValue);
    virtual void CountBatchedDraw() { ++m_Stats.batchedDrawCalls; }
    // Drop one reference of shared mesh data, shared texture data and a render job's argument.
    virtual void ReleaseThreadShared(ThreadSharedObject* object);
    virtual void ReleaseSharedTextureData(ThreadSharedObject* object);
    virtual void ReleaseAsyncCommandArg(ThreadSharedObject* object);

    // Render surfaces. A surface whose storage could not be made keeps its record with
    // kSurfaceCreateNoStorage set.
    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID textureId, int32_t width, int32_t height,
                                                        int32_t samples, int32_t depth, int32_t dimension,
                                                        int32_t format, uint32_t createFlags);
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID textureId, int32_t width, int32_t height,
                                                        int32_t samples, int32_t dimension, int32_t depthFormat,
                                                        uint32_t createFlags);
    // Back-buffer records stay; any other record is freed and the pointer cleared.
    virtual void DestroyRenderSurface(RenderSurfaceBase*& surface);
    virtual void ClearActiveSurfaceUsageMarks() {}
    virtual void ClearSurfaceUsageMark(RenderSurfaceBase* /*surface*/) {}
    virtual RenderSurfaceBase* GetActiveColorSurface(int32_t index) const = 0;
    virtual RenderSurfaceBase* GetActiveDepthSurface() const = 0;
    virtual int32_t GetActiveColorSurfaceCount() const = 0;
    virtual int32_t GetActiveTargetWidth() const;
    virtual int32_t GetActiveTargetHeight() const;
    virtual RenderSurfaceBase* GetBackBufferColorSurface() const { return m_BackBufferColorSurface; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() const { return m_BackBufferDepthSurface; }
    // Copies both records into the device's back-buffer records, which must exist.
    virtual void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    virtual size_t RenderSurfaceRecordSize(bool isColor) const = 0;
    // Zeroed records of the device's record size, 16-aligned, one sample.
    virtual RenderSurfaceBase* AllocRenderSurface(bool isColor);
    virtual void DeallocRenderSurface(RenderSurfaceBase* surface);
    virtual bool CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format) = 0;
    virtual bool CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat) = 0;
    virtual void DestroySurfaceStorage(RenderSurfaceBase* surface) = 0;
    virtual void CopySurfaceToTexture(RenderSurfaceBase* /*source*/, RenderSurfaceBase* /*destination*/) {}
    // A multisampled colour surface into a single-sampled one.
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    // The surface's contents need not be kept past this point.
    virtual void DiscardSurfaceContents(RenderSurfaceBase* surface) = 0;
    virtual void CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source);
    // Makes the surface's texture id a second name of the source texture's storage.
    virtual void AliasSurfaceTexture(RenderSurfaceBase* /*surface*/, TextureID /*source*/) {}
    // Only the size is looked at.
    virtual bool IsRenderTextureSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat) const;
    virtual void SetRenderSurfaceFlags(RenderSurfaceBase* /*surface*/, uint32_t /*setBits*/, uint32_t /*keepMask*/) {}

    // Texture ids are process-wide, never reused, the first is 11; callable from any thread.
    virtual TextureID AllocateTextureId();
    virtual void FreeTextureId(TextureID /*texture*/) {}
    // A texture made outside the engine; the base keeps the handle in the texture id map.
    virtual void RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t dimension);
    virtual void UnregisterNativeTexture(TextureID texture);
    virtual void DeleteTexture(TextureID texture) = 0;
    // Texture uploads: the whole texture from data of dataSize bytes (mip levels in order, each face or
    // element after the last), or one region of one mip level. Colour space 1 is sRGB; a device without
    // sRGB textures ignores it, as it ignores the usage mode. A device without texture storage of its own
    // ignores them all.
    virtual void UploadTexture2D(TextureID /*texture*/, const TextureUpload2DDesc& /*upload*/) {}
    virtual void UploadTextureSubData2D(TextureID /*texture*/, const uint8_t* /*data*/, int64_t /*dataSize*/,
                                        int32_t /*mip*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                                        int32_t /*height*/, int32_t /*format*/, int32_t /*colorSpace*/)
    {
    }
    virtual void UploadTextureCube(TextureID /*texture*/, const uint8_t* /*data*/, int64_t /*dataSize*/,
                                   int32_t /*faceDataSize*/, int32_t /*size*/, int32_t /*format*/, int32_t /*mipCount*/,
                                   uint32_t /*uploadFlags*/, int32_t /*colorSpace*/)
    {
    }
    virtual void UploadTexture3D(TextureID /*texture*/, const uint8_t* /*data*/, int64_t /*dataSize*/,
                                 int32_t /*width*/, int32_t /*height*/, int32_t /*depth*/, int32_t /*format*/,
                                 int32_t /*mipCount*/, uint32_t /*uploadFlags*/)
    {
    }
    // Arrays: each element (each face of each cube) holds its level chain, elementSize or faceDataSize
    // bytes after the one before.
    virtual void UploadTexture2DArray(TextureID /*texture*/, const uint8_t* /*data*/, int64_t /*dataSize*/,
                                      int64_t /*elementSize*/, int32_t /*width*/, int32_t /*height*/,
                                      int32_t /*elementCount*/, int32_t /*format*/, int32_t /*mipCount*/,
                                      uint32_t /*uploadFlags*/)
    {
    }
    virtual void UploadTextureCubeArray(TextureID /*texture*/, const uint8_t* /*data*/, int64_t /*dataSize*/,
                                        int64_t /*faceDataSize*/, int32_t /*faceSize*/, int32_t /*cubeCount*/,
                                        int32_t /*format*/, int32_t /*mipCount*/, uint32_t /*uploadFlags*/)
    {
    }
    virtual void GenerateMips(RenderSurfaceBase* /*surface*/) {}
    virtual void CopyTextureWhole(TextureID /*source*/, TextureID /*destination*/) {}
    virtual void CopyTextureElement(TextureID /*source*/, int32_t /*sourceElement*/, int32_t /*sourceMip*/,
                                    TextureID /*destination*/, int32_t /*destinationElement*/,
                                    int32_t /*destinationMip*/)
    {
    }
    virtual void CopyTextureRegion(TextureID /*source*/, int32_t /*sourceElement*/, int32_t /*sourceMip*/,
                                   int32_t /*sourceX*/, int32_t /*sourceY*/, int32_t /*width*/, int32_t /*height*/,
                                   TextureID /*destination*/, int32_t /*destinationElement*/,
                                   int32_t /*destinationMip*/, int32_t /*destinationX*/, int32_t /*destinationY*/)
    {
    }
    struct TileSize
    {
        int32_t width;
        int32_t height;
    };
    // A device without sparse textures answers tiles of one texel.
    virtual TileSize CreateSparseTexture(TextureID /*texture*/, int32_t /*width*/, int32_t /*height*/,
                                         int32_t /*format*/, int32_t /*mipCount*/)
    {
        return TileSize{1, 1};
    }
    virtual void UploadSparseTextureTile(TextureID /*texture*/, int32_t /*tileX*/, int32_t /*tileY*/, int32_t /*mip*/,
                                         const void* /*data*/, int32_t /*size*/, int32_t /*rowBytes*/)
    {
    }

    // The player skips rendering (and resets the frame statistics) when false.
    virtual bool CanRenderFrame() const = 0;
    virtual void CommitPendingVertexDeclarations() {}
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameOnWorker(int32_t* /*frameInfo*/) { PresentFrame(); }
    // Chunks of earlier frames stop being current.
    virtual void AdvanceDynamicBufferFrame(int32_t frame);
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    // Passed on by a client to the device that executes; no device acts on it.
    virtual void ExecutingDeviceHook() {}
    virtual void FlushRendering() {}
    // Waits until the GPU has finished every submitted command.
    virtual void FinishRendering() = 0;
    // CPU fences of a threaded client; a direct device has nothing to wait for.
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t PeekNextCPUFence() const { return 0; }
    virtual void WaitOnCPUFence(uint32_t /*fence*/) {}
    // The calling thread takes the device over and gives it back.
    virtual void BindDeviceToCallingThread() {}
    virtual void UnbindDeviceFromCallingThread() {}

    // Immediate mode: Begin opens a batch and resets the current vertex, the setters change the current vertex
    // (inside or outside a batch), Vertex appends it at a position, End draws what was collected.
    virtual void DrawImmediateShape(ImmediateShape kind, float centerX, float centerY, float centerZ, float size);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    // Units outside 0-3 are ignored.
    virtual void ImmediateTexCoord(int32_t unit, float x, float y, float z);
    // Ignored while a batch is open; null channels declare channels 0-6.
    virtual void ImmediateBegin(GfxPrimitiveType topology, const uint32_t* channels);
    virtual void ImmediateEnd();

    // Reads RGBA8 pixels of the active colour target (origin bottom-left, rows bottom-up).
    virtual bool ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba) = 0;
    // A region of the active colour target into the image at the destination position, in its format.
    virtual bool ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                               int destinationY) = 0;
    // A region of the active colour target into the colour surface's texture at its origin; either
    // surface may be null.
    virtual bool GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                                       int height) = 0;
    // The device's own draw paths flush pending state through it before each draw.
    virtual void BeforeDrawCall() = 0;
    // 1 selects the context current on the calling thread.
    virtual void SetActiveContext(void* /*nativeContext*/) {}

    // Frame statistics.
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveFrameStats();
    virtual void RestoreFrameStats();
    virtual void SynchronizeFrameStats() {}

    // Added to every raster state's constant and slope-scaled depth bias.
    virtual void SetDepthBiasOffsets(float unitsOffset, float factorOffset);
    virtual void SetTextureDebugLabel(TextureID /*texture*/, const char* /*label*/) {}
    virtual void SetSurfaceDebugLabel(RenderSurfaceBase* /*surface*/, const char* /*label*/) {}
    virtual void SetBufferDebugLabel(GfxBuffer* /*buffer*/, const char* /*label*/) {}
    // Any other device object the backend labels; the base labels nothing.
    virtual void SetResourceDebugLabel(void* /*object*/, const char* /*label*/) {}
    // Around every static (1) and dynamic (2) batch, 0 at its end; no device acts on it.
    enum BatchScope
    {
        kBatchScopeEnd = 0,
        kBatchScopeStatic = 1,
        kBatchScopeDynamic = 2,
    };
    virtual void MarkBatchScope(BatchScope /*scope*/) {}
    virtual void WakeRenderThread() {}
    // Render-texture formats the default colour and HDR codes stand for.
    virtual int32_t ResolveDefaultColorFormat() const { return 0; }
    virtual int32_t ResolveDefaultHDRFormat() const { return 2; }
    // Null where the device has no such object.
    virtual void* GetNativeDevicePointer() const { return nullptr; }
    virtual void* GetNativeTexturePointer(TextureID /*texture*/) const { return nullptr; }
    virtual void* GetNativeBufferPointer(GfxBuffer* /*buffer*/) const { return nullptr; }
    virtual void* GetNativeComputeBufferPointer(int32_t /*bufferId*/) const { return nullptr; }
    // The device's own record behind a surface handle: the argument itself on a concrete device.
    virtual RenderSurfaceBase* GetRealRenderSurface(RenderSurfaceBase* surface) { return surface; }
    // Runs every native plug-in's render-event callback, each bracketed by the executing device's hooks.
    virtual void IssuePluginEvent(int32_t eventId);
    using PluginCallback = void (*)(int32_t eventId);
    virtual void InvokePluginCallback(PluginCallback callback, int32_t eventId);
    // Process-wide, from any thread; the first is 1.
    virtual uint32_t NextUniqueId();

    // Compute buffers, random-write targets and procedural draws; a device without them ignores them.
    virtual void SetComputeBufferData(int32_t /*buffer*/, const void* /*data*/, int32_t /*size*/) {}
    virtual void GetComputeBufferData(int32_t /*buffer*/, void* /*data*/, int32_t /*size*/) {}
    virtual void SetComputeBufferCounterValue(int32_t /*buffer*/, uint32_t /*value*/) {}
    virtual void CopyComputeBufferCount(int32_t /*source*/, int32_t /*destination*/, uint32_t /*offset*/) {}
    virtual void SetRandomWriteTargetTexture(int32_t /*index*/, TextureID /*texture*/) {}
    virtual void SetRandomWriteTargetBuffer(int32_t /*index*/, int32_t /*buffer*/) {}
    virtual void ClearRandomWriteTargets() {}
    virtual bool HasRandomWriteTargets() const { return false; }
    virtual void CreateComputeBuffer(int32_t /*id*/, int32_t /*count*/, int32_t /*stride*/, uint32_t /*flags*/) {}
    virtual void DestroyComputeBuffer(int32_t /*id*/) {}
    // Compute programs, their constant buffers and dispatches. The base has no compute: creation gives
    // null (constant buffers 0 where handles are asked for) and the rest does nothing.
    virtual ComputeProgram* CreateComputeProgram(const uint8_t* /*code*/, size_t /*size*/) { return nullptr; }
    // A null program does nothing; the caller's pointer is null afterwards.
    virtual void DestroyComputeProgram(ComputeProgram*& /*program*/) {}
    virtual void ResolveComputeProgramResources(ComputeProgram* /*program*/, ComputeProgramResources& /*resources*/,
                                                std::vector<ComputeConstantBufferDesc>& /*constantBuffers*/,
                                                std::vector<ComputeUniform>& /*uniforms*/, uint32_t /*flags*/)
    {
    }
    virtual void CreateComputeConstantBuffers(int32_t /*count*/, const int32_t* /*sizes*/,
                                              ComputeConstantBufferId* /*outBuffers*/)
    {
    }
    // Each destroyed entry of the array is set to 0.
    virtual void DestroyComputeConstantBuffers(int32_t /*count*/, ComputeConstantBufferId* /*buffers*/) {}
    virtual void UpdateComputeConstantBuffer(ComputeProgram* /*program*/, const ComputeUniform& /*uniform*/,
                                             int32_t /*byteSize*/, const void* /*data*/)
    {
    }
    // Entry i with a bind index not negative is bound there; with bit i of the dirty mask its sizes[i]
    // bytes at data + offsets[i] are uploaded first.
    virtual void UpdateComputeResources(int32_t /*count*/, const ComputeConstantBufferId* /*buffers*/,
                                        uint32_t /*dirtyMask*/, const uint8_t* /*data*/, const int32_t* /*sizes*/,
                                        const int32_t* /*offsets*/, const int32_t* /*bindIndices*/)
    {
    }
    virtual void DispatchComputeProgram(int32_t /*textureCount*/, const ComputeTextureInput* /*textures*/,
                                        int32_t /*bufferCount*/, const ComputeBufferInput* /*buffers*/,
                                        int32_t /*randomWriteCount*/, const ComputeRandomWriteInput* /*randomWrites*/)
    {
    }
    virtual void SetComputeProgram(ComputeProgram* /*program*/) {}
    virtual void DispatchCompute(ComputeProgram* /*program*/, int32_t /*x*/, int32_t /*y*/, int32_t /*z*/) {}
    virtual void DispatchComputeIndirect(ComputeProgram* /*program*/, int32_t /*buffer*/, uint32_t /*offset*/) {}
    virtual void DrawProcedural(GfxPrimitiveType /*topology*/, int32_t /*vertexCount*/, int32_t /*instanceCount*/) {}
    virtual void DrawProceduralIndirect(GfxPrimitiveType /*topology*/, int32_t /*buffer*/, uint32_t /*offset*/) {}
    virtual void DrawProceduralIndexed(GfxPrimitiveType /*topology*/, GfxBuffer* /*indexBuffer*/,
                                       int32_t /*indexCount*/, int32_t /*instanceCount*/, int32_t /*firstIndex*/)
    {
    }
    virtual void DrawProceduralIndexedIndirect(GfxPrimitiveType /*topology*/, GfxBuffer* /*indexBuffer*/,
                                               int32_t /*buffer*/, uint32_t /*offset*/)
    {
    }

    virtual void SetStereoTarget(StereoscopicEye /*eye*/) {}
    virtual void SetSinglePassStereo(int32_t /*mode*/) {}
    // For the optional stereo display device, of which this build has none.
    virtual void NotifyStereoDevice(int32_t /*event*/, int32_t /*value*/) {}
    virtual uint64_t GetFrameToken() const { return 0; }
    // Called before each display renders.
    virtual void SetActiveDisplay(int32_t /*display*/) {}
    // Asynchronous texture uploads, run on the executing device by the registered upload queue: a time
    // slice of uploads (until the awaited texture, 0 none), and uploads until the request is done.
    virtual void SetAsyncUploadSettings(int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture);
    virtual void AsyncUploadTexture(uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                                    int32_t bufferSizeMB);
    virtual bool WantsJobSyncAfterRender() const { return false; }
    // False when the player loop's frame-maintenance step, not the frame renderer, does the upkeep.
    virtual bool DoesFrameMaintenanceAfterRender() const { return true; }
    // Takes over the transforms, built-in values, frame and target selectors, stereo and cull state;
    // the mip level, statistics, surfaces and resources stay.
    virtual void CopyStateFrom(const GfxDevice& other);
    // Waits for the fence, then runs each job on this thread with this device, each followed by its
    // scratch's AfterJobRan.
    virtual void ExecuteAsyncCommand(int32_t count, GfxDeviceAsyncCommand::JobFunction job,
                                     GfxDeviceAsyncCommand::ArgScratch* const* scratches,
                                     const GfxDeviceAsyncCommand::Arg* argument, JobGroupHandle& fence);
    // Made once, on first use, through AcquireDynamicVertexBuffer; the device owns it. Both backends make a
    // GenericDynamicVBO, the threaded client a ThreadedDynamicVBO; null leaves a device without dynamic
    // geometry.
    virtual DynamicVBO* CreateDynamicVertexBuffer() { return nullptr; }
    // Makes the set-up's surfaces the active targets; devices skip an unchanged set-up. Called through
    // SetRenderTargetsWithSelectors.
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;

    // Both devices present at the frame's end.
    virtual GfxPresentMode GetPresentMode() const { return kPresentAtFrameEnd; }

    // Records the set-up's mip level, cube face and depth slice, then sets the targets.
    void SetRenderTargetsWithSelectors(const RenderTargetSetup& setup);
    int GetActiveMipLevel() const { return m_ActiveMipLevel; }
    int GetActiveCubeFace() const { return m_ActiveCubeFace; }
    int GetActiveDepthSlice() const { return m_ActiveDepthSlice; }

    // A copy of the source's record under a new texture id, aliasing the source's texture.
    RenderSurfaceBase* DuplicateRenderSurface(TextureID newId, const RenderSurfaceBase* source);
    // A record without storage of its own, sized and flagged from the shell's description.
    RenderSurfaceBase* AllocEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);

    // Moves the buffer to the front of the list of its target.
    void LinkBuffer(GfxBuffer* buffer);
    void UnlinkBuffer(GfxBuffer* buffer);
    // The buffers of a target, most recently linked first.
    std::vector<GfxBuffer*> LinkedBuffers(GfxBufferTarget target) const;
    // A vertex buffer of at least vertexCount 8-byte vertices for channels a mesh lacks: kind 1 for
    // normals and tangents, kind 0 for the rest. Grows in powers of two.
    GfxBuffer* GetDefaultVertexChannelBuffer(int32_t kind, int32_t vertexCount);
    // Deletes the default vertex-channel buffers through this device.
    void DestroyCommonResources();

    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool IsProjectionFlipped() const { return m_ProjectionFlipped; }
    bool IsInvertedCulling() const { return m_InvertedCulling; }
    int32_t GetForcedCullMode() const { return m_ForcedCullMode; }
    int32_t GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }
    int32_t GetStencilReferenceBits() const { return m_StencilReferenceBits; }
    float GetDepthBiasUnitsOffset() const { return m_DepthBiasUnitsOffset; }
    float GetDepthBiasFactorOffset() const { return m_DepthBiasFactorOffset; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParams; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParams; }
    uint32_t GetTransformDirtyFlags() const { return m_TransformDirty; }
    // A fence id for a geometry job; ended by EndGeometryJob or EndAllGeometryJobs.
    uint32_t AllocateGeometryJobFence() { return m_JobFenceIds.Allocate(); }
    // Ends the table entry of a fence's slot (its low 24 bits) without asking this device's fence ids: a
    // device behind a client runs the jobs whose fences the client handed out.
    void EndGeometryJobSlot(uint32_t slot);
    bool IsDynamicBatchOpen() const { return m_DynamicBatch.open; }
    // The job fences SyncAsyncWork completes.
    void AddPendingAsyncFence(const JobGroupHandle& fence) { m_PendingAsyncFences.push_back(fence); }

    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetSavedFrameStats() const { return m_SavedStats; }

    // The time the first scene was requested: frame timing counts from there.
    void RecordFrameTimingStart();
    bool IsFrameTimingStarted() const { return m_FrameTimingStarted; }
    double GetFrameTimingStart() const { return m_FrameTimingStart; }

protected:
    // A client keeps the fence ids of the jobs its render thread runs: false when the fence is not live.
    bool FreeGeometryJobFence(uint32_t fence);
    void FreeAllGeometryJobFences() { m_JobFenceIds.FreeAll(); }

    BuiltinShaderParamValues m_BuiltinParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsThreadable = false;
    bool m_InvertedCulling = false;
    int32_t m_ForcedCullMode = -1;
    RenderSurfaceBase* m_BackBufferColorSurface = nullptr;
    RenderSurfaceBase* m_BackBufferDepthSurface = nullptr;

private:
    enum TransformDirtyBits : uint32_t
    {
        kWorldDirty = 1,
        kViewDirty = 2,
        kProjectionDirty = 4,
    };

    Matrix4x4f m_World;
    Matrix4x4f m_ProjectionAsPassed;
    Matrix4x4f m_WorldView;
    uint32_t m_TransformDirty = 0;

    GfxDeviceRenderer m_Renderer;
    int32_t m_ActiveCubeFace = -1;
    int32_t m_ActiveMipLevel = 0;
    int32_t m_ActiveDepthSlice = 0;
    int32_t m_StereoEye = 0;
    int32_t m_SinglePassStereoMode = 0;
    GfxBuffer* m_DefaultVertexChannelBuffers[2] = {nullptr, nullptr};
    float m_DepthBiasUnitsOffset = 0.0f;
    float m_DepthBiasFactorOffset = 0.0f;
    int32_t m_StencilReferenceBits = 0;
    bool m_ProjectionFlipped = false;
    int32_t m_MaxBufferedFrames = 0;
    std::vector<JobGroupHandle> m_PendingAsyncFences;
    // Heads of the vertex (0) and index (1) buffer lists.
    GfxBuffer* m_BufferLists[2] = {nullptr, nullptr};

    bool m_FrameTimingStarted = false;
    double m_FrameTimingStart = 0.0;

    void EndGeometryJobEntry(GeometryJobEntry& entry);

    struct DynamicBatchState
    {
        bool open = false;
        uint64_t startTicks = 0;
        uint32_t drawRecord = 0;
        uint32_t channelMask = 0;
        int32_t maxVertices = 0;
        int32_t maxIndices = 0;
        int32_t vertexCount = 0;
        int32_t indexCount = 0;
        int32_t pieces = 0;
        GfxPrimitiveType topology = kPrimitiveTriangles;
        int32_t stride = 0;
        DynamicVBOChunkHandle chunk;
        uint8_t* vertexWrite = nullptr;
        uint16_t* indexWrite = nullptr;
        VertexDeclaration* declaration = nullptr;
    };

    dynamic_array<GeometryJobEntry> m_GeometryJobs{kMemGfxDevice};
    DynamicVBOChunkHandle m_CurrentDynamicChunk;
    IndexAllocator m_JobFenceIds{kMemGfxDevice};
    DynamicBatchState m_DynamicBatch;
    // Quads rewritten as triangles; kept between batches so that adding geometry allocates nothing.
    dynamic_array<uint16_t> m_QuadIndexScratch{kMemGfxDevice};

    friend DynamicVBO* AcquireDynamicVertexBuffer(GfxDevice& device);
    std::atomic<DynamicVBO*> m_DynamicVBO{nullptr};
    std::unique_ptr<ImmediateModeData> m_Immediate;
};

// The device's dynamic buffer, made on first use under one process-wide lock; callable from any thread.
DynamicVBO* AcquireDynamicVertexBuffer(GfxDevice& device);

// A device that may be driven from a render thread. Both concrete devices are threadable.
class GfxThreadableDevice : public GfxDevice
{
public:
    explicit GfxThreadableDevice(GfxDeviceRenderer renderer) : GfxDevice(renderer) { m_IsThreadable = true; }
    // False from the client once it made the device, true from the render thread at its start; no
    // device acts on it.
    virtual void OnRenderThreadChanged(bool /*onWorker*/) {}
    // The programs of a pass with their parameters and value buffers, six of each indexed by shader stage
    // (1 vertex; a GLSL program serves vertex and fragment from position 1); a stage without one is null.
    virtual void SetShadersThreadable(GpuProgram* const* /*programs*/,
                                      const GpuProgramParameters* const* /*parameters*/,
                                      const uint8_t* const* /*values*/)
    {
    }
};

// Clips a rectangle (x, y, width, height) to a target of the given height with the y axis turned over:
// for devices whose origin is the top-left corner.
void FlipRectVertically(int32_t rect[4], int32_t targetHeight);

// Native plug-ins' render-event callbacks in registration order; the plug-in module registers its list
// (none is registered in this build: there is no native plug-in loader yet).
using PluginRenderEventList = const GfxDevice::PluginCallback* (*)(int* count);
void RegisterPluginRenderEventList(PluginRenderEventList list);

// A concrete device's start and end reach the engine's device-event callbacks and the native plug-ins
// through the plug-in list above this module, which registers the sink; without one nobody hears them.
using GfxDeviceEventSink = void (*)(void* nativeDevice, int32_t rendererType, GraphicsDeviceEventType event);
void RegisterGfxDeviceEventSink(GfxDeviceEventSink sink);
// nativeDevice is the device's API object where it has one (null on OpenGL ES).
void NotifyGfxDeviceEvent(void* nativeDevice, GfxDeviceRenderer renderer, GraphicsDeviceEventType event);

// The asynchronous texture-upload queue lives above this module; its module registers the bodies the
// device's upload slots run. Without one they do nothing.
struct AsyncUploadQueueAccess
{
    void (*processUploads)(GfxDevice& device, int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture);
    // Uploads until the request, as submitted with the counter, is done.
    void (*uploadUntilDone)(GfxDevice& device, uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                            int32_t bufferSizeMB);
};
void RegisterAsyncUploadQueueAccess(const AsyncUploadQueueAccess* access);

// Graphics-job settings live with the player settings above this module; the settings module fills the
// access.
struct GraphicsJobsAccess
{
    // The "force-gfx-jobs" value, null when the option is absent.
    void (*applyOverride)(const char* value);
    bool (*enabled)();
};
void RegisterGraphicsJobsAccess(const GraphicsJobsAccess* access);
bool GraphicsJobsEnabled();

// The rendering API the shell selected (2, 3 OpenGL ES, 4 Metal); the shell's display code registers its
// query.
using SelectedRenderingAPIQuery = int (*)();
void RegisterSelectedRenderingAPIQuery(SelectedRenderingAPIQuery query);
// 0 while no query is registered.
int SelectedRenderingAPI();
// The renderer a rendering API is served by; kGfxRendererNone for an API without one.
GfxDeviceRenderer RendererForRenderingAPI(int api);

// The factory of each renderer's concrete device: every backend registers its own at start-up, and a
// renderer whose backend is not linked has no device.
using GfxDeviceFactory = GfxDevice* (*)(GfxDeviceRenderer renderer);
void RegisterGfxDeviceFactory(GfxDeviceRenderer renderer, GfxDeviceFactory factory);
// 8, 11 and 17 through the OpenGL ES factory, 16 through Metal's; null for anything else.
GfxDevice* CreateConcreteGfxDevice(int32_t rendererId);

// The threading mode the command line asks for.
enum GfxThreadingOption
{
    kGfxThreadingForceDirect = 0,         // "force-gfx-direct"
    kGfxThreadingForceThreaded = 1,       // "force-gfx-mt"
    kGfxThreadingForceSingleThreaded = 2, // "force-gfx-st"
    kGfxThreadingDefault = 3,
};
// "force-gfx-direct" wins over "force-gfx-st", which wins over "force-gfx-mt"; without any the option
// keeps its value.
void ParseGfxThreadingOptions();
GfxThreadingOption GetGfxThreadingOption();
void SetGfxThreadingOption(GfxThreadingOption option);

enum GfxClientMode
{
    kGfxClientNone = 0,
    kGfxClientThreaded = 1,
    kGfxClientSingleThreaded = 2,
};
void SetGfxClientMode(GfxClientMode mode);
GfxClientMode GetGfxClientMode();

// Flags of the device creation: start a render thread, or no client at all.
enum GfxCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1,
    kGfxCreateDirect = 4,
};
// The flags the options, the machine and the renderer decide on; only Metal may sit behind a client.
uint32_t DecideGfxCreationFlags(GfxDeviceRenderer renderer);

// Makes the threaded device client over the renderer's concrete device; null when there is no concrete
// device or the render thread cannot start. The threaded client's module registers it.
using GfxDeviceClientFactory = GfxDevice* (*)(int32_t rendererId);
void RegisterGfxDeviceClientFactory(GfxDeviceClientFactory factory);

// Creates and installs the main device for the shell's API; null when there is no renderer for it or
// the device fails to start. Caller flags are 0 from the player.
GfxDevice* CreateGfxDevice(uint32_t callerFlags);
void DestroyGfxDevice();
bool HasGfxDevice();

// The main-thread device.
GfxDevice* GfxDeviceInstance();
// The concrete device that executes commands: the registered one, else the main device.
GfxDevice* ExecutingGfxDeviceInstance();
void RegisterExecutingDevice(GfxDevice* device);
void SetExecutingDeviceThread();
// True without a registered executing device, or on its thread.
bool IsExecutingDeviceThread();
void DestroyExecutingDevice();
void SyncMainDeviceAsyncWork();
// The per-frame housekeeping of a main device that does not do it after rendering: its async work is
// synced and its dynamic buffer moves to the next frame. The player loop runs it once per frame.
void DeviceFrameMaintenanceStep();
// What the frame renderer does after all displays of a frame are drawn.
void EndRenderedFrameHousekeeping(GfxDevice& device);
