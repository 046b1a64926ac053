#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/tests/GfxRecordingOperations.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

#define GFX_QUIET_DEFAULT_Pure(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_QUIET_DEFAULT_Shared(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_QUIET_DEFAULT_Nothing(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_QUIET_DEFAULT_Answers(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_QUIET_DEFAULT_Unsupported GFX_NULL_OPERATION_Pure
#define GFX_QUIET_STREAM(Default, Return, Name, Parameters, Arguments, Qualifier)                                      \
    GFX_QUIET_DEFAULT_##Default(Return, Name, Parameters, Arguments, Qualifier)
#define GFX_QUIET_Generic GFX_QUIET_STREAM
#define GFX_QUIET_GenericAfterShared GFX_QUIET_STREAM
#define GFX_QUIET_GenericOwn GFX_QUIET_STREAM
#define GFX_QUIET_GenericEnd GFX_QUIET_STREAM
#define GFX_QUIET_GenericReply GFX_QUIET_STREAM
#define GFX_QUIET_GenericReplyOwn GFX_QUIET_STREAM
#define GFX_QUIET_GenericResource GFX_QUIET_STREAM
#define GFX_QUIET_GenericCreate GFX_QUIET_STREAM
#define GFX_QUIET_Custom GFX_QUIET_STREAM
#define GFX_QUIET_Local(Default, Return, Name, Parameters, Arguments, Qualifier)

// The tests' device taking every operation the client records, those this build's devices refuse included,
// without a failure: the tests follow what reaches the device, not what a backend does with it.
class GfxTakesEveryRecordedOperation : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, Publish, Reply, Default, \
                             Value)                                                                                    \
    GFX_QUIET_##Stream(Default, Return, Name, Parameters, Arguments, GFX_OPERATION_QUALIFIER_##Qualifier)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
};

// What the recording device answers and keeps, and the lines of the operations written by hand on both
// sides of the stream and of the worker's own entry points; every other operation the client records is
// written by the generated layer above it.
class RecordingDeviceAnswers : public GfxTakesEveryRecordedOperation
{
public:
    explicit RecordingDeviceAnswers(GfxDeviceRenderer renderer = kGfxRendererOpenGLES3x)
        : GfxTakesEveryRecordedOperation(renderer)
    {
        m_RecordsOperationsItself = true;
    }

    static uint32_t Checksum(const void* data, int64_t size)
    {
        uint32_t sum = 2166136261u;
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (int64_t i = 0; i < size; ++i)
            sum = (sum ^ bytes[i]) * 16777619u;
        return sum;
    }

    void UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                          uint32_t flags) override
    {
        TestGfxDevice::UpdateBufferData(buffer, usage, option, size, data, flags);
        Record("Data " + std::to_string(Checksum(data, size)));
    }
    void* BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t) override
    {
        return static_cast<Buffer*>(buffer)->data.data() + offset;
    }
    void EndBufferWrite(GfxBuffer* buffer, int64_t bytes) override
    {
        auto* own = static_cast<Buffer*>(buffer);
        Record("Write " + std::to_string(bytes) + " " + std::to_string(Checksum(own->data.data(), own->size)));
    }
    void PresentFrame() override { Record("Present"); }
    // The immediate batch and the plug-in events are only written: what the shared forms would draw or
    // call is not what the client passed on; a plug-in callback runs on its own.
    void ImmediateBegin(GfxPrimitiveType, const uint32_t*) override {}
    void ImmediateVertex(float, float, float) override {}
    void ImmediateNormal(float, float, float) override {}
    void ImmediateColor(float, float, float, float) override {}
    void ImmediateTexCoordAll(float, float, float) override {}
    void ImmediateTexCoord(int32_t, float, float, float) override {}
    void ImmediateEnd() override {}
    void IssuePluginEvent(int32_t) override {}
    void InvokePluginCallback(PluginCallback callback, int32_t eventId) override { callback(eventId); }
    // Nor are these: their shared forms reach the texture id map and the sheets' owners, which the tests
    // of the stream do not set up.
    void RegisterNativeTexture(TextureID, void*, int32_t) override {}
    void UnregisterNativeTexture(TextureID) override {}
    void ApplyShaderPropertiesShared(const ShaderPropertySheet*) override {}
    void SetDepthBiasOffsets(float, float) override {}

    // Fixed-function state: creations are counted (the client asks once per description).
    const DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateBlendState(desc);
    }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateDepthState(desc);
    }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateStencilState(desc);
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override
    {
        ++stateCreations;
        return TestGfxDevice::CreateRasterState(desc);
    }
    int stateCreations = 0;
    // One declaration per layout, as a device cache gives them; each look-up is counted.
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override
    {
        ++lookups;
        return m_Declarations.Lookup(layout);
    }
    int lookups = 0;

    DynamicVBO* CreateDynamicVertexBuffer() override;

    // The image is the caller's and only passed on; an empty rectangle reads nothing.
    bool ReadbackImage(const ImageView& image, int, int, int width, int height, int, int) override
    {
        lastImage = &image;
        return width > 0 && height > 0;
    }
    bool GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int, int, int width, int height) override
    {
        return width > 0 && height > 0;
    }
    const ImageView* lastImage = nullptr;

    // The data is the buffer id repeated, so the caller sees that its bytes came back.
    void GetComputeBufferData(int32_t buffer, void* data, int32_t size) override
    {
        std::memset(data, buffer, static_cast<size_t>(size));
    }
    void SetRandomWriteTargetTexture(int32_t, TextureID) override { m_RandomWrites = true; }
    void SetRandomWriteTargetBuffer(int32_t, int32_t) override { m_RandomWrites = true; }
    void ClearRandomWriteTargets() override { m_RandomWrites = false; }
    bool HasRandomWriteTargets() const override { return m_RandomWrites; }

    // Compute objects carry what they were made from, so every run makes the same ones whatever the device
    // made before. A null program does nothing, as on the concrete devices.
    ComputeProgram* CreateComputeProgram(const GfxBulkData& code) override
    {
        const GfxBulkDataReleaser release(code);
        auto* program = new GfxTestComputeProgram();
        program->serial = int(Checksum(code.bytes, int64_t(code.size)) % 1000);
        return program;
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        delete static_cast<GfxTestComputeProgram*>(program);
        program = nullptr;
    }
    // The thread-group size is the serial and the call's flags, and one uniform more each time.
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                        std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                        std::vector<ComputeUniform>& uniforms, uint32_t flags) override
    {
        resources.threadGroupSize[0] = program ? static_cast<GfxTestComputeProgram*>(program)->serial : 0;
        resources.threadGroupSize[1] = int32_t(flags);
        constantBuffers.push_back({7, {}});
        uniforms.push_back({int32_t(uniforms.size()), 0, 0, 1, 4, 1});
    }
    void CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out) override
    {
        std::string line = "CreateConstantBuffers";
        for (int32_t i = 0; i < count; ++i)
        {
            out[i] = ComputeConstantBufferId(1000 + sizes[i] * 16 + i);
            line += " " + std::to_string(out[i]) + ":" + std::to_string(sizes[i]);
        }
        Record(line);
    }
    void DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers) override
    {
        std::fill(buffers, buffers + count, ComputeConstantBufferId(0));
    }
    void UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                const int32_t* bindIndices) override
    {
        std::string line = "ComputeResources " + std::to_string(dirtyMask);
        for (int32_t i = 0; i < count; ++i)
        {
            line += " " + std::to_string(buffers[i]) + "@" + std::to_string(bindIndices[i]);
            if ((dirtyMask & (1u << i)) != 0 && bindIndices[i] >= 0)
                line += "=" + std::to_string(Checksum(data + offsets[i], sizes[i]));
        }
        Record(line);
    }
    // Refuses faces the data does not hold, so the caller sees the answer came back.
    bool UploadTextureCube(TextureID texture, const uint8_t* data, int64_t size, int32_t faceDataSize, int32_t edge,
                           int32_t format, int32_t mipCount, uint32_t flags, int32_t colorSpace) override
    {
        Record("UploadCube " +
               Ints({int32_t(texture), faceDataSize, edge, format, mipCount, int32_t(flags), colorSpace}) + " " +
               Data(data, size));
        return data != nullptr && faceDataSize > 0 && size >= int64_t{faceDataSize} * 6;
    }
    // The values of each stage are the value buffer their parameters lay out; each call's are kept.
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                              const uint8_t* const* values) override
    {
        std::string line = "Shaders";
        std::vector<std::vector<uint8_t>> stages(kShaderStageCount);
        for (int stage = 0; stage < kShaderStageCount; ++stage)
        {
            if (programs[stage] == nullptr)
                continue;
            const size_t size = parameters[stage] ? size_t(parameters[stage]->GetValueBufferSize()) : 0;
            if (values[stage] != nullptr)
                stages[size_t(stage)].assign(values[stage], values[stage] + size);
            line += " " + std::to_string(stage) + ":" + std::to_string(programs[stage]->stage) + "/" +
                    std::to_string(Checksum(stages[size_t(stage)].data(), int64_t(size)));
        }
        shaderValues.push_back(std::move(stages));
        Record(line);
    }
    std::vector<std::vector<std::vector<uint8_t>>> shaderValues;
    // A program of the type's number as its stage, made from at least one byte of source.
    GpuProgram* CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source, GpuProgramCreateOutput&) override
    {
        Record("CreateProgram " + std::to_string(type) + " " + Data(source.code, int64_t(source.size)) + " held " +
               (IsExecutingDeviceThread() ? "yes" : "no"));
        if (source.size == 0)
            return nullptr;
        auto* program = new GpuProgram();
        program->stage = GpuProgramStage(type);
        return program;
    }
    // Tiles of half the width and a quarter of the height, so the caller sees the answer came back.
    TileSize CreateSparseTexture(TextureID, int32_t width, int32_t height, int32_t, int32_t) override
    {
        return TileSize{width / 2, height / 4};
    }
    // Native objects: the texture's by its id, a buffer's is the buffer record; each answer says
    // whether the asking thread held the device.
    void* GetNativeTexturePointer(TextureID texture) const override
    {
        Record(std::string("NativeTexture held ") + (IsExecutingDeviceThread() ? "yes" : "no"));
        return reinterpret_cast<void*>(uintptr_t(texture) * 16);
    }
    void* GetNativeBufferPointer(GfxBuffer* buffer) const override { return buffer; }
    int32_t GetDeviceLevel() const override { return 7; }
    // The context's back buffer becomes the device's.
    void SetActiveContext(void* context) override
    {
        m_Surfaces.backBufferColor = &m_ContextBackBuffer[0];
        m_Surfaces.backBufferDepth = &m_ContextBackBuffer[1];
        Record("ActiveContext " + std::to_string(reinterpret_cast<uintptr_t>(context)));
    }
    // Invalid until handled, when lost is set.
    bool IsValidState() override { return !lost.load(); }
    bool HandleInvalidState() override
    {
        Record(std::string("HandleInvalidState held ") + (IsExecutingDeviceThread() ? "yes" : "no"));
        lost = false;
        return true;
    }
    std::atomic<bool> lost{false};

protected:
    static std::string Ints(std::initializer_list<int32_t> values)
    {
        std::string text;
        for (int32_t value : values)
            text += (text.empty() ? "" : ",") + std::to_string(value);
        return text;
    }
    // Data by its bytes; data passed by reference by its address, which must arrive unchanged.
    static std::string Data(const uint8_t* data, int64_t size)
    {
        return data ? std::to_string(size) + "/" + std::to_string(Checksum(data, size)) : "none";
    }

private:
    GfxLayoutDeclarations m_Declarations;
    bool m_RandomWrites = false;
    RenderSurfaceBase m_ContextBackBuffer[2] = {};
};

// Writes what reaches the device to the tests' shared call list, leaving the hand-written operations to the
// device's own lines.
struct GfxCallListSink
{
    static constexpr bool kRecordsCustom = false;
    // The worker ends a job by its slot, not by the caller's fence: neither form is written. Nor is a call
    // on a null compute program, which does nothing on the concrete devices and which the client keeps.
    template <class... Arguments> static bool Records(const char* operation, const Arguments&... arguments)
    {
        return std::strcmp(operation, "EndGeometryJob") != 0 && !(IsNullProgram(arguments) || ...);
    }
    template <class T> static bool IsNullProgram(const T& argument)
    {
        if constexpr (std::is_convertible_v<T, const ComputeProgram*>)
            return argument == nullptr;
        else
            return false;
    }
    static void Add(std::string line) { TestGfxDevice::Record(line); }
};

// The tests' device with every operation the client forwards written to the shared call list with its
// arguments, so a direct run and a replayed run can be compared line by line.
class RecordingDevice : public GfxRecordingOperations<RecordingDeviceAnswers, GfxCallListSink>
{
public:
    using GfxRecordingOperations::GfxRecordingOperations;
};

// The recording device's dynamic buffer: chunks in CPU memory, each closed chunk and each draw written to
// the call list with what reached it.
class LoggingDynamicVBO : public DynamicVBO
{
public:
    DynamicVBOChunk* GetChunkInfo(const DynamicVBOChunkHandle& chunk, bool create) override
    {
        const auto key = std::make_pair(chunk.sequence, chunk.frameTag);
        auto found = m_Chunks.find(key);
        if (found == m_Chunks.end())
        {
            if (!create)
                return nullptr;
            found = m_Chunks.emplace(key, Entry{}).first;
        }
        return &found->second.info;
    }
    void* GetVertexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override
    {
        Entry& entry = EntryOf(chunk);
        entry.vertices.assign(bytes, 0);
        return entry.vertices.data();
    }
    uint16_t* GetIndexSpace(uint32_t bytes, DynamicVBOChunkHandle& chunk) override
    {
        Entry& entry = EntryOf(chunk);
        entry.indices.assign(bytes / 2, 0);
        return entry.indices.data();
    }
    void CommitChunk(const DynamicVBOChunkHandle& chunk, uint32_t vertexCount, uint32_t indexCount) override
    {
        Entry& entry = EntryOf(chunk);
        TestGfxDevice::Record(
            "ChunkRelease " + std::to_string(vertexCount) + " " + std::to_string(indexCount) + " " +
            std::to_string(
                RecordingDeviceAnswers::Checksum(entry.vertices.data(), int64_t(entry.info.stride) * vertexCount)) +
            " " + std::to_string(RecordingDeviceAnswers::Checksum(entry.indices.data(), 2 * int64_t(indexCount))));
    }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, const uint32_t* channelMask, uint32_t value,
                         VertexDeclaration* declaration, DrawBuffersRange* ranges, int32_t rangeCount,
                         uint32_t stride) override
    {
        const auto* own = dynamic_cast<const GfxLayoutDeclaration*>(declaration);
        TestGfxDevice::Record(
            "ChunkDraw " + std::to_string(*channelMask) + " " + std::to_string(value) + " layout " +
            (own ? std::to_string(RecordingDeviceAnswers::Checksum(&own->layout, sizeof(own->layout)))
                 : std::string("none")) +
            " stride " + std::to_string(stride) + " ranges " +
            std::to_string(RecordingDeviceAnswers::Checksum(ranges, int64_t(rangeCount) * int64_t(sizeof(*ranges)))));
    }
    void AdvanceFrame(int32_t frame) override
    {
        DynamicVBO::AdvanceFrame(frame);
        m_Chunks.clear();
        TestGfxDevice::Record("DynamicFrame");
    }

private:
    struct Entry
    {
        DynamicVBOChunk info;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    Entry& EntryOf(const DynamicVBOChunkHandle& chunk)
    {
        return m_Chunks[std::make_pair(chunk.sequence, chunk.frameTag)];
    }
    std::map<std::pair<int32_t, uint32_t>, Entry> m_Chunks;
};

inline DynamicVBO* RecordingDeviceAnswers::CreateDynamicVertexBuffer()
{
    return new LoggingDynamicVBO();
}
