#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/threaded/ClientStateObject.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxStreamCodec.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

class ClientRenderSurface;
class GfxDeviceWorker;

// The main thread's device when the concrete device runs on the render thread: every recorded call
// becomes a command in the ring that GfxDeviceWorker replays on the concrete device. Objects it creates
// are handles filled in by the worker; queries are answered from the state the client keeps. The main
// thread waits only for a full ring, replies, fences, the device hand-over, FinishRendering and, at
// BeginFrame, the previous present, so it runs at most one frame ahead.
class GfxDeviceClient : public GfxDeviceBase
{
public:
    static constexpr uint32_t kDefaultRingSize = 8u << 20;

    // Takes the concrete device and starts the render thread on it. Check IsRunning afterwards: without
    // a render thread the concrete device has been destroyed.
    explicit GfxDeviceClient(GfxDevice* concrete, uint32_t ringSize = kDefaultRingSize);
    // Sends the quit command, joins the render thread and destroys the concrete device.
    ~GfxDeviceClient() override;

    bool IsRunning() const { return m_Worker != nullptr; }
    // True while calls become commands: except while the main thread holds the device, unless a display
    // list is captured.
    bool IsRecording() const { return m_HandOverDepth == 0 || m_Capturing; }
    GfxDeviceWorker& Worker() const { return *m_Worker; }
    GfxDevice& ConcreteDevice() const { return *m_Concrete; }

    // The executing device brackets a plug-in's callback on the render thread; the client has nothing to redo.
    void BeforeNativePluginEvent() override {}
    void AfterNativePluginEvent() override {}
    // Answered by the concrete device at once.
    int32_t GetDeviceLevel() const override { return m_Concrete->GetDeviceLevel(); }
    bool IsRenderTextureSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat) const override
    {
        return m_Concrete->IsRenderTextureSizeSupported(width, height, format, depthFormat);
    }
    int32_t ResolveDefaultColorFormat() const override { return m_Concrete->ResolveDefaultColorFormat(); }
    int32_t ResolveDefaultHDRFormat() const override { return m_Concrete->ResolveDefaultHDRFormat(); }
    void ExecutingDeviceHook() override { ExecutingGfxDeviceInstance()->ExecutingDeviceHook(); }
    // With graphics jobs the player loop's maintenance step does the upkeep.
    bool DoesFrameMaintenanceAfterRender() const override { return !GraphicsJobsEnabled(); }
    // Nothing from the client itself; from another device its state, without its active targets.
    void CopyStateFrom(const GfxDevice& other) override;
    // Native objects are asked of the concrete device while the main thread holds it.
    void* GetNativeDevicePointer() const override;
    void* GetNativeTexturePointer(TextureID texture) const override;
    void* GetNativeBufferPointer(GfxBuffer* buffer) const override;
    void* GetNativeComputeBufferPointer(int32_t bufferId) const override;
    // Geometry jobs and dynamic batches (GfxDeviceClientGeometry.cpp) run on the render thread's device,
    // in its table and its dynamic buffer; the client hands out and frees the job fences. The jobs' data,
    // the batch's vertex sources and indices stay the caller's until the render thread has used them (the
    // job's end, the batch's end).
    // The caller's chunk gets a handle reserved on the client's dynamic buffer, without write pointers:
    // the jobs write into the render thread's buffer, and draws of the handle reach it there.
    void ScheduleDynamicGeometryJobs(JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                                     DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                                     DynamicVBOChunkHandle* outChunk) override;
    void EndGeometryJob(uint32_t fence) override;
    void EndAllGeometryJobs() override;
    void ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertedCulling(bool inverted) override;
    void SetForceCullMode(int32_t cullMode) override;
    void SetStencilReferenceBits(int32_t bits) override;
    // Fixed-function state (GfxDeviceClientStates.cpp). A state object is a handle per distinct
    // description, kept while the client lives; only the first request of a description is recorded.
    // Viewport, scissor, sRGB writes and wireframe are answered from the client's copies.
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() const override { return m_SRGBWrite; }
    void SetWireframe(bool wireframe) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorState == 1; }
    RectInt GetScissorRect() const override { return m_Scissor; }
    // The stages' values are prepared into the command itself; the render thread hands the concrete
    // device the programs with pointers to them.
    void SetShadersMainThread(const ShaderStagePrograms& stages, const ShaderPropertySheet* localProperties,
                              const ShaderPropertySheet* globalProperties) override;
    bool HasActiveShaderStage(int32_t stage) const override;
    // The sheet travels inline in its flat form; one above half the ring is refused.
    void ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties) override;
    // The render thread holds a reference to the sheet until it has applied it; a capture keeps its values.
    void ApplyShaderPropertiesShared(const ShaderPropertySheet* properties) override;
    // Made by the concrete device on the render thread while the caller waits; on the render thread
    // itself at once.
    GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source,
                                 GpuProgramCreateOutput& output) override;
    // On the render thread the concrete device destroys the program at once.
    void DestroyGpuProgram(GpuProgram* program) override;
    // The reference is dropped on the render thread, after the commands that use the object.
    void ReleaseThreadShared(ThreadSharedObject* object) override;
    void ReleaseSharedTextureData(ThreadSharedObject* object) override;
    void ReleaseAsyncCommandArg(ThreadSharedObject* object) override;

    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override;
    // The bytes go to a client-side block that EndBufferWrite sends.
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, int64_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    // A proxy per distinct layout, resolved on the render thread by the first draw that uses it.
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override;
    void CommitPendingVertexDeclarations() override { m_Declarations.MergePendingDeclarations(); }

    RenderSurfaceBase* GetActiveColorSurface(int32_t index) const override;
    RenderSurfaceBase* GetActiveDepthSurface() const override { return m_ActiveDepth; }
    int32_t GetActiveColorSurfaceCount() const override { return m_ActiveColorCount; }
    size_t RenderSurfaceRecordSize(bool isColor) const override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    // Always true: a failure shows later in the record's flags.
    bool CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format) override;
    bool CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat) override;
    // The description goes over at once; the render thread copies the concrete records, which would
    // otherwise be overwritten with another handle's.
    void CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    void AliasSurfaceTexture(RenderSurfaceBase* surface, TextureID source) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    // Waits until the render thread made the context active and attached its back buffer to the
    // client's back-buffer records.
    void SetActiveContext(void* nativeContext) override;
    // Takes the descriptions only: the back-buffer records keep the concrete device's own back buffer.
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    // The concrete record the worker made for a client record.
    RenderSurfaceBase* GetRealRenderSurface(RenderSurfaceBase* surface) override;

    bool CanRenderFrame() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override { PresentFrameOnWorker(nullptr); }
    void PresentFrameOnWorker(int32_t* frameInfo) override;
    bool IsValidState() override { return m_Concrete->IsValidState(); }
    // The concrete device recovers while the main thread holds it, outside a frame and geometry jobs;
    // an open frame is begun again when it recovered.
    bool HandleInvalidState() override;
    // The concrete device's token as of the last BeginFrame.
    uint64_t GetFrameToken() const override { return m_FrameToken; }
    // Wakes the render thread if it sleeps on the current stream; publishes nothing.
    void WakeRenderThread() override { m_Writer.Stream().WakeReader(); }
    uint32_t InsertCPUFence() override;
    uint32_t PeekNextCPUFence() const override { return NextCPUFence(m_LastFence); }
    void WaitOnCPUFence(uint32_t fence) override;
    void BindDeviceToCallingThread() override;
    void UnbindDeviceFromCallingThread() override;
    // Surface transfers (GfxDeviceClientReadback.cpp): the surface's usage mark is cleared; nothing for null.
    void DiscardSurfaceContents(RenderSurfaceBase* surface) override;
    // Usage marks of the client's surface records (GfxDeviceClientUsageMarks.cpp): a draw marks the active
    // targets drawn into while frame statistics are measured; the render thread is not involved.
    void BeforeDrawCall() override;
    void ClearActiveSurfaceUsageMarks() override;
    void ClearSurfaceUsageMark(RenderSurfaceBase* surface) override;
    // A record without a size of its own (0) answers its concrete record's.
    int32_t GetActiveTargetWidth() const override;
    int32_t GetActiveTargetHeight() const override;

    void ImmediateEnd() override;

    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SynchronizeFrameStats() override;

    // Data larger than 2 GiB does not fit the commands' size words and is refused.
    void UploadTexture2D(TextureID texture, const TextureUpload2DDesc& upload) override;
    // Waits for the render thread's answer. A captured upload runs when the list plays: it answers that
    // it was recorded.
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t dataSize, int32_t faceDataSize, int32_t size,
                           int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    // Data shorter than its elements is refused with an error.
    void UploadTexture2DArray(TextureID texture, const GfxBulkData& data, int64_t elementSize, int32_t width,
                              int32_t height, int32_t elementCount, int32_t format, int32_t mipCount,
                              uint32_t uploadFlags) override;
    void UploadTextureCubeArray(TextureID texture, const GfxBulkData& data, int64_t faceDataSize, int32_t faceSize,
                                int32_t cubeCount, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;

    // Waits for the render thread to copy the data out.
    void GetComputeBufferData(int32_t buffer, void* data, int32_t size) override;
    void SetRandomWriteTargetTexture(int32_t index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int32_t index, int32_t buffer) override;
    void ClearRandomWriteTargets() override;
    // Only a device with compute shaders has any bound.
    bool HasRandomWriteTargets() const override;
    // Compute (GfxDeviceClientCompute.cpp). Programs and constant buffers are handles the worker fills;
    // calls with more than 16 entries of one kind are refused with an error.
    void DestroyComputeProgram(ComputeProgram*& program) override;
    // Waits for the render thread to fill the caller's records.
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                        std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                        std::vector<ComputeUniform>& uniforms, uint32_t flags) override;
    void CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers) override;
    void UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                const int32_t* bindIndices) override;
    void SetComputeProgram(ComputeProgram* program) override;
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override;
    void DispatchComputeIndirect(ComputeProgram* program, int32_t buffer, uint32_t offset) override;

    // Dynamic geometry goes through CPU chunks sent to the render thread's real buffer.
    DynamicVBO* CreateDynamicVertexBuffer() override;

    // Records the following calls into a display list instead of sending them; false, after an error,
    // while a capture is open already. Calls that wait for the render thread are refused meanwhile.
    bool BeginDisplayListCapture();
    // Ends the capture and plays the list once with the sheet's values. True with a list the caller
    // owns, or false and null when the capture changed resources and may not be replayed.
    bool EndDisplayListCapture(ThreadedDisplayList*& list, const ShaderPropertySheet* properties = nullptr);
    bool IsCapturing() const { return m_Capturing; }
    // The list's call into the current stream with the values its patches take from the sheet; refused
    // when it would nest the lists too deep. Afterwards the client's shader stages and stencil reference
    // are those the list leaves.
    void RecordDisplayListCall(ThreadedDisplayList* list, const ShaderPropertySheet* properties);

private:
    friend class ThreadedDynamicVBO;

    // What a stream's commands leave behind besides their bytes: the shader stages bound, the stencil
    // reference and, while a display list is captured, where the values to refresh at a replay sit.
    struct StreamSlot
    {
        DisplayListState state;
        ParameterPatchInfo patches;
    };
    StreamSlot& CurrentSlot() { return m_Slots[m_Capturing ? 1 : 0]; }
    const StreamSlot& CurrentSlot() const { return m_Slots[m_Capturing ? 1 : 0]; }
    // Data that does not fit a command's 32-bit size word is refused with an error naming the call.
    static bool FitsSizeWord(int64_t size, const char* call);
    // True when the elements fit the caller's data, else false after an error naming the call.
    static bool ArrayElementsFit(const GfxBulkData& data, int64_t elementSize, int64_t elements, const char* call);

    // A block reserved in one piece: the ring holds one only up to half its size, a capture grows to hold any.
    bool FitsOnePiece(uint64_t bytes) const { return m_Capturing || bytes <= m_Ring.GetMaxChunkSize(); }
    void WriteCommand(WorkerCommand command) { m_Writer.WriteCommand(command); }
    template <class Desc, class State>
    using StateCache = std::map<Desc, ClientStateObject<Desc, State>, StateDescLess<Desc>>;
    template <class Desc, class State>
    const State* CreateState(StateCache<Desc, State>& cache, const Desc& desc, WorkerCommand command);
    // A texture upload's record and data block; the upload changes a resource, so a capture runs once.
    template <class Args>
    void WriteUpload(WorkerCommand command, const Args& args, const uint8_t* data, int64_t bytes, uint32_t uploadFlags);
    // Runs the query on the concrete device while the main thread holds it.
    template <class Query> void* AskConcreteDevice(Query query) const;
    void WaitForReply();
    // True, after an error naming the call, while a capture is open.
    bool RefusedWhileCapturing(const char* call) const;
    // True, after an error naming the call, when count is more than one command carries.
    static bool RefusedAsTooMany(const char* call, int32_t count);
    void AttachBackBuffers();
    // The active records (colour when color is set, depth when depth is set) take the mark.
    void MarkActiveSurfaces(int32_t mark, bool color, bool depth);
    // Records that held contents and stop being targets are marked left holding them.
    void MarkSwitchedAwaySurfaces(RenderSurfaceBase* const* colors, int32_t count, const RenderSurfaceBase* depth);
    void ClearBackBufferUsageMarks();
    ClientRenderSurface* MakeBackBufferProxy(RenderSurfaceBase* real);

    // Inside the shared implementation's body of an operation the client streams whole: what that body calls
    // on the client is the render thread's device's to do when it performs the operation, not a command.
    int32_t m_SharedDepth = 0;
    ThreadedRingBuffer m_Ring;
    ThreadedRingBuffer m_CaptureStream;
    // Writes to the ring, or to the capture stream while capturing.
    GfxCommandWriter m_Writer{m_Ring};
    bool m_Capturing = false;
    // The ring's slot, then the capture's.
    StreamSlot m_Slots[2];
    // Set by a captured command that changes resources: such a list runs once and is not kept.
    bool m_CaptureOneShot = false;
    // The deepest nesting of the lists called during the capture.
    int32_t m_CaptureNesting = 0;
    // The lists the capture calls, each with a reference that the new list takes over.
    std::vector<ThreadedDisplayList*> m_CaptureChildren;
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    GfxDevice* m_Concrete = nullptr;
    uint32_t m_LastFence = 0;
    uint64_t m_FrameToken = 0;
    int32_t m_PresentCounter = 0;
    bool m_PresentPending = false;
    int32_t m_HandOverDepth = 0;
    bool m_HasRandomWriteTargets = false;

    RenderSurfaceBase* m_ActiveColor[kMaxColorRenderTargets] = {};
    RenderSurfaceBase* m_ActiveDepth = nullptr;
    int32_t m_ActiveColorCount = 0;

    StateCache<BlendStateDesc, DeviceBlendState> m_BlendStates;
    StateCache<DepthStateDesc, DeviceDepthState> m_DepthStates;
    StateCache<StencilStateDesc, DeviceStencilState> m_StencilStates;
    StateCache<RasterStateDesc, DeviceRasterState> m_RasterStates;
    RectInt m_Viewport{};
    RectInt m_Scissor{};
    // -1 not set since creation, 1 enabled, 0 disabled.
    int32_t m_ScissorState = -1;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;

    ThreadedVertexDeclarationCache m_Declarations;
    std::vector<uint8_t> m_WriteScratch;
    int64_t m_WriteOffset = 0;

    // The side of an operation the caller waits for: refused while capturing, else recorded with where the
    // worker stores the answer, which keeps the failure value if the render thread has stopped.
    template <auto Operation, class Failed, class... Arguments>
    auto AwaitReply(WorkerCommand command, const char* name, const Failed& failed, const Arguments&... arguments)
    {
        using Result = typename GfxOperationSignature<Operation>::Result;
        if (RefusedWhileCapturing(name))
            return failed();
        const GfxOperationEncoder<Operation> encoder{m_Writer, command, true, name};
        if constexpr (std::is_void_v<Result>)
        {
            encoder.template Reply<void>(nullptr, arguments...);
            WaitForReply();
        }
        else
        {
            Result answer = failed();
            encoder.Reply(&answer, arguments...);
            WaitForReply();
            return answer;
        }
    }

    // Bulk data handed to a stopped render thread would never be released by a device.
    template <auto Operation> bool HandsOverUnread() const
    {
        return kTakesBulkData<Operation> && RenderThreadStopped();
    }
    template <auto Operation> GfxHandOverLedger* HandOversOf() const
    {
        if constexpr (kTakesBulkData<Operation>)
            return HandOvers();
        else
            return nullptr;
    }
    GfxHandOverLedger* HandOvers() const;
    // Once it has, what the commands it left unread in the ring handed over is released.
    bool RenderThreadStopped() const;

    // The encoders of the generically streamed operations, for the overrides made from the list and for
    // those the client writes itself.
// An operation with a compact form places its usual arguments here and leaves any others to a function
// with the same parameters, so that the call is a jump and the usual path keeps no frame of its own. The
// lambdas name their return type, so that an operation without a compact form never instantiates them.
#define GFX_CLIENT_ENCODER_Generic(Return, Name, Parameters, Arguments, Command, Publish, Value)                       \
    void Encode##Name Parameters                                                                                       \
    {                                                                                                                  \
        if (m_SharedDepth != 0)                                                                                        \
            return;                                                                                                    \
        if constexpr (kHasCompactForm<&GfxDevice::Name>)                                                               \
        {                                                                                                              \
            [this](const auto&... arguments) -> void                                                                   \
            {                                                                                                          \
                GfxCompactPlacer<&GfxDevice::Name>{m_Writer, kClientPublishes_##Publish}.PlaceOr(                      \
                    [this](const auto&... fallBack) -> void { EncodeOutOfLine##Name(fallBack...); }, arguments...);    \
            } Arguments;                                                                                               \
        }                                                                                                              \
        else                                                                                                           \
            EncodeGeneric##Name Arguments;                                                                             \
    }                                                                                                                  \
    [[gnu::noinline]] void EncodeOutOfLine##Name Parameters                                                            \
    {                                                                                                                  \
        EncodeGeneric##Name Arguments;                                                                                 \
    }                                                                                                                  \
    [[gnu::always_inline]] void EncodeGeneric##Name Parameters                                                         \
    {                                                                                                                  \
        GfxOperationEncoder<&GfxDevice::Name>{m_Writer,                                                                \
                                              WorkerCommand::Command,                                                  \
                                              kClientPublishes_##Publish,                                              \
                                              #Name,                                                                   \
                                              HandsOverUnread<&GfxDevice::Name>(),                                     \
                                              HandOversOf<&GfxDevice::Name>()}                                         \
            .Encode Arguments;                                                                                         \
    }
#define GFX_CLIENT_ENCODER_GenericAfterShared GFX_CLIENT_ENCODER_Generic
#define GFX_CLIENT_ENCODER_GenericOwn GFX_CLIENT_ENCODER_Generic
#define GFX_CLIENT_ENCODER_GenericResource GFX_CLIENT_ENCODER_Generic
#define GFX_CLIENT_ENCODER_GenericEnd GFX_CLIENT_ENCODER_Generic
#define GFX_CLIENT_ENCODER_GenericReply(Return, Name, Parameters, Arguments, Command, Publish, Value)                  \
    Return Encode##Name Parameters                                                                                     \
    {                                                                                                                  \
        return [&](const auto&... arguments)                                                                           \
        {                                                                                                              \
            return AwaitReply<&GfxDevice::Name>(                                                                       \
                WorkerCommand::Command, #Name, [] { return GfxFailedAnswer<Return>(Value); }, arguments...);           \
        } Arguments;                                                                                                   \
    }
#define GFX_CLIENT_ENCODER_GenericReplyOwn GFX_CLIENT_ENCODER_GenericReply
#define GFX_CLIENT_ENCODER_GenericCreate(Return, Name, Parameters, Arguments, Command, Publish, Value)
#define GFX_CLIENT_ENCODER_Custom(Return, Name, Parameters, Arguments, Command, Publish, Value)
#define GFX_CLIENT_ENCODER_Local(Return, Name, Parameters, Arguments, Command, Publish, Value)
#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, Reply, Default, \
                             Value)                                                                                    \
    GFX_CLIENT_ENCODER_##Stream(Return, Name, Parameters, Arguments, Command, Publish, Value)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION

public:
    // The operations the list streams generically; those after the shared implementation keep the client's
    // own copy of the state too.
#define GFX_CLIENT_OVERRIDE_Generic(Return, Name, Parameters, Arguments, Command, Publish)                             \
    void Name Parameters override                                                                                      \
    {                                                                                                                  \
        Encode##Name Arguments;                                                                                        \
    }
#define GFX_CLIENT_OVERRIDE_GenericAfterShared(Return, Name, Parameters, Arguments, Command, Publish)                  \
    void Name Parameters override                                                                                      \
    {                                                                                                                  \
        ++m_SharedDepth;                                                                                               \
        GfxDeviceBase::Name Arguments;                                                                                 \
        --m_SharedDepth;                                                                                               \
        Encode##Name Arguments;                                                                                        \
    }
// A captured command that changes a resource makes the display list run once.
#define GFX_CLIENT_OVERRIDE_GenericResource(Return, Name, Parameters, Arguments, Command, Publish)                     \
    void Name Parameters override                                                                                      \
    {                                                                                                                  \
        m_CaptureOneShot |= m_Capturing;                                                                               \
        Encode##Name Arguments;                                                                                        \
    }
#define GFX_CLIENT_OVERRIDE_GenericCreate(Return, Name, Parameters, Arguments, Command, Publish)                       \
    Return Name Parameters override                                                                                    \
    {                                                                                                                  \
        const GfxOperationEncoder<&GfxDevice::Name> encoder{m_Writer,                                                  \
                                                            WorkerCommand::Command,                                    \
                                                            kClientPublishes_##Publish,                                \
                                                            #Name,                                                     \
                                                            HandsOverUnread<&GfxDevice::Name>(),                       \
                                                            HandOversOf<&GfxDevice::Name>()};                          \
        if (GfxOperationSignature<&GfxDevice::Name>::Refused Arguments) [[unlikely]]                                   \
        {                                                                                                              \
            encoder.Sent Arguments;                                                                                    \
            return nullptr;                                                                                            \
        }                                                                                                              \
        m_CaptureOneShot |= m_Capturing;                                                                               \
        auto* handle = GfxClientHandle<&GfxDevice::Name>::Make Arguments;                                              \
        [&](const auto&... arguments) { encoder.Create(handle, arguments...); } Arguments;                             \
        return GfxClientHandle<&GfxDevice::Name>::Handed(handle);                                                      \
    }
#define GFX_CLIENT_OVERRIDE_GenericReply(Return, Name, Parameters, Arguments, Command, Publish)                        \
    Return Name Parameters override                                                                                    \
    {                                                                                                                  \
        return Encode##Name Arguments;                                                                                 \
    }
#define GFX_CLIENT_OVERRIDE_GenericReplyOwn(Return, Name, Parameters, Arguments, Command, Publish)
#define GFX_CLIENT_OVERRIDE_GenericEnd(Return, Name, Parameters, Arguments, Command, Publish)
#define GFX_CLIENT_OVERRIDE_GenericOwn(Return, Name, Parameters, Arguments, Command, Publish)
#define GFX_CLIENT_OVERRIDE_Custom(Return, Name, Parameters, Arguments, Command, Publish)
#define GFX_CLIENT_OVERRIDE_Local(Return, Name, Parameters, Arguments, Command, Publish)
#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, ...)            \
    GFX_CLIENT_OVERRIDE_##Stream(Return, Name, Parameters, Arguments, Command, Publish)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};
