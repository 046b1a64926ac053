#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/tests/GfxRecordingOperations.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/tests/FinishesWithin.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// The tests' device, also making compute programs and declarations that show what they were made from.
class OperationTestDevice : public TestGfxDevice
{
public:
    ComputeProgram* CreateComputeProgram(const GfxBulkData& code) override
    {
        const GfxBulkDataReleaser release(code);
        auto* program = new GfxTestComputeProgram();
        program->serial = int(code.size);
        return program;
    }
    void DestroyComputeProgram(ComputeProgram*& program) override
    {
        delete static_cast<GfxTestComputeProgram*>(program);
        program = nullptr;
    }
    // The bytes of each entry to upload, which the stream carries apart from the caller's block.
    void UpdateComputeResources(int32_t count, const ComputeConstantBufferId*, uint32_t dirtyMask, const uint8_t* data,
                                const int32_t* sizes, const int32_t* offsets, const int32_t*) override
    {
        std::ostringstream line;
        line << "UpdateComputeResources written";
        for (int32_t i = 0; i < count; ++i)
        {
            line << " ";
            if ((dirtyMask & (1u << i)) != 0)
                FormatGfxBytes(line, data != nullptr ? data + offsets[i] : nullptr, sizes[i]);
            else
                line << "clean";
        }
        GfxOperationLog::Instance().Add(line.str());
    }
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override
    {
        return m_Declarations.Lookup(layout);
    }

private:
    GfxLayoutDeclarations m_Declarations;
};
using RecordingTestDevice = GfxRecordingOperations<OperationTestDevice>;

void SamplePluginCallback(int32_t) {}

// Numbers that must agree with the others of their call: array elements that fit the samples' data, and no
// bytes for a buffer write that was never begun.
struct SampleOverride
{
    const char* operation;
    int position;
    int64_t value;
};
constexpr SampleOverride kSampleOverrides[] = {
    {"UploadTexture2DArray", 2, 1},
    {"UploadTextureCubeArray", 2, 0},
    {"EndBufferWrite", 1, 0},
    // The first of the two entries uploaded, the second only bound.
    {"UpdateComputeResources", 2, 1},
};

template <class T, class = void> struct IsComplete : std::false_type
{
};
template <class T> struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type
{
};

// What the operations are called with: objects made through the device under test, so that behind the
// client they are the client's handles, and plain values otherwise.
struct Samples
{
    explicit Samples(GfxDevice& device) : device(device)
    {
        GfxCallerMemory::begin = reinterpret_cast<const uint8_t*>(this);
        GfxCallerMemory::size = sizeof(*this);
        VertexDeclarationKey layout{};
        layout.channels[kVertexChannelPosition] = ChannelInfo{0, 4, 0, 3};
        declaration = device.LookupVertexDeclaration(layout);
        gpuProgram.stage = kGpuProgramStageFragment;
        color = device.CreateRenderColorSurface(31, 4, 4, 1, 1, kTexDim2D, 0, 0);
        depth = device.CreateRenderDepthSurface(32, 4, 4, 1, kTexDim2D, 0, 0);
        buffer = device.CreateVertexBuffer();
        blend = device.CreateBlendState(BlendStateDesc{});
        depthState = device.CreateDepthState(DepthStateDesc{});
        stencil = device.CreateStencilState(StencilStateDesc{});
        raster = device.CreateRasterState(RasterStateDesc{});
        program = device.CreateComputeProgram({bytes, 8});
        setup = SingleTargetSetup(color, depth, RenderBufferLoadAction{});
        // An empty sheet is not sent at all.
        sheet.SetFloatValue(5, 0.5f);
        matrix.MakeIdentity();
        matrix.Get(0, 3) = 2.0f;
    }
    ~Samples()
    {
        device.DestroyComputeProgram(program);
        device.DeleteBuffer(buffer);
        device.DestroyRenderSurface(color);
        device.DestroyRenderSurface(depth);
    }

    // Each argument's value differs from its neighbours', so that a field read into the wrong place shows.
    template <class T, int Position> T Get([[maybe_unused]] const char* operation)
    {
        using Value = std::remove_cvref_t<T>;
        if constexpr (std::is_integral_v<Value> && !std::is_same_v<Value, bool>)
        {
            for (const SampleOverride& sample : kSampleOverrides)
                if (sample.position == Position && std::string(sample.operation) == operation)
                    return Value(sample.value);
        }
        if constexpr (std::is_same_v<Value, RenderSurfaceBase*> || std::is_same_v<Value, const RenderSurfaceBase*>)
            return color;
        else if constexpr (std::is_same_v<Value, GfxBuffer*>)
            return buffer;
        else if constexpr (std::is_same_v<Value, const DeviceBlendState*>)
            return blend;
        else if constexpr (std::is_same_v<Value, const DeviceDepthState*>)
            return depthState;
        else if constexpr (std::is_same_v<Value, const DeviceStencilState*>)
            return stencil;
        else if constexpr (std::is_same_v<Value, const DeviceRasterState*>)
            return raster;
        else if constexpr (std::is_same_v<Value, Matrix4x4f>)
            return matrix;
        else if constexpr (std::is_same_v<Value, RenderTargetSetup>)
            return setup;
        else if constexpr (std::is_same_v<Value, RectInt>)
            return rect;
        else if constexpr (std::is_same_v<Value, GfxBulkData>)
            return bulk;
        else if constexpr (std::is_same_v<Value, ComputeProgram*>)
            return program;
        else if constexpr (std::is_same_v<Value, VertexDeclaration*>)
            return declaration;
        else if constexpr (std::is_same_v<Value, GpuProgram*>)
            return &gpuProgram;
        else if constexpr (std::is_same_v<Value, TextureSamplingDesc>)
            return sampling;
        else if constexpr (std::is_same_v<Value, TextureUpload2DDesc>)
            return upload;
        else if constexpr (std::is_same_v<Value, ComputeProgramResources>)
            return resources;
        else if constexpr (std::is_same_v<Value, std::vector<ComputeConstantBufferDesc>>)
            return constantBuffers;
        else if constexpr (std::is_same_v<Value, std::vector<ComputeUniform>>)
            return uniforms;
        else if constexpr (std::is_same_v<Value, ThreadSharedObject*>)
            return SharedObject(operation);
        else if constexpr (std::is_same_v<Value, const float*>)
            return clearColor;
        else if constexpr (std::is_same_v<Value, const uint32_t*>)
            return &channels;
        else if constexpr (std::is_same_v<Value, GfxDevice::PluginCallback>)
            return &SamplePluginCallback;
        else if constexpr (std::is_same_v<Value, ShaderPropertySheet>)
            return sheet;
        else if constexpr (std::is_same_v<Value, const ShaderPropertySheet*>)
            return &sheet;
        else if constexpr (std::is_same_v<Value, const char*>)
            return "label";
        else if constexpr (std::is_same_v<Value, bool>)
            return true;
        else if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>)
            return Value(2 + Position);
        else if constexpr (std::is_floating_point_v<Value>)
            return Value(0.25 + Position);
        else if constexpr (std::is_reference_v<T> && !IsComplete<Value>::value)
            return *reinterpret_cast<Value*>(bytes);
        else if constexpr (std::is_reference_v<T>)
        {
            static Value value{};
            return value;
        }
        else if constexpr (std::is_pointer_v<Value>)
            return ArrayOf<std::remove_cv_t<std::remove_pointer_t<Value>>>();
        else
            return Value{};
    }
    // Room for the counts of one: records whose fields all differ, or bytes for untyped data. Compute
    // constant buffer ids stay zero, as only a creation makes them.
    template <class Element> Element* ArrayOf()
    {
        if constexpr (std::is_void_v<Element> || std::is_same_v<Element, uint8_t>)
            return bytes;
        else if constexpr (!IsComplete<Element>::value)
            return nullptr;
        else if constexpr (std::is_default_constructible_v<Element> && !std::is_polymorphic_v<Element>)
        {
            static Element elements[16]{};
            for (int i = 0; i < 16; ++i)
                Fill(elements[i], i);
            return elements;
        }
        else
            return nullptr;
    }
    template <class Element> void Fill(Element& element, int i)
    {
        if constexpr (std::is_same_v<Element, TextureBinding>)
            element = TextureBinding{i, i + 2, TextureID(100 + i)};
        else if constexpr (std::is_same_v<Element, VertexStreamSource>)
            element = VertexStreamSource{buffer, uint32_t(16 + i)};
        else if constexpr (std::is_same_v<Element, DrawBuffersRange>)
            element = DrawBuffersRange{kPrimitiveTriangles, uint32_t(4 * i), uint32_t(3 + i), uint32_t(i),
                                       uint32_t(i + 1),     uint32_t(6 + i), uint32_t(1 + i), 0};
        else if constexpr (std::is_same_v<Element, ComputeTextureInput>)
            element = ComputeTextureInput{TextureID(200 + i), 2, i, 3 + i};
        else if constexpr (std::is_same_v<Element, ComputeBufferInput>)
            element = ComputeBufferInput{300 + i, i + 1, {i + 2, 4 * i}};
        else if constexpr (std::is_same_v<Element, ComputeRandomWriteInput>)
            element = ComputeRandomWriteInput{TextureID(400 + i), i + 5, uint32_t(i), {i + 1, 8 * i}};
        else if constexpr ((std::is_integral_v<Element> ||
                            std::is_floating_point_v<Element>)&&!std::is_same_v<Element, ComputeConstantBufferId>)
            element = Element(1 + i);
        else
            element = Element{};
    }

    // A shared object for the release to end, in the memory its release frees it from.
    static ThreadSharedObject* SharedObject(const char* operation)
    {
        const std::string name = operation;
        const MemLabel label = name == "ReleaseSharedTextureData" ? kMemTexture
                               : name == "ReleaseAsyncCommandArg" ? kMemTempJobAlloc
                                                                  : kMemVertexData;
        struct Shared : ThreadSharedObject
        {
        };
        return new (AllocateWithLabelOrExit(sizeof(Shared), alignof(Shared), label, __FILE__, __LINE__)) Shared();
    }

    GfxDevice& device;
    ComputeProgram* program = nullptr;
    VertexDeclaration* declaration = nullptr;
    GpuProgram gpuProgram;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GfxBuffer* buffer = nullptr;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceStencilState* stencil = nullptr;
    const DeviceRasterState* raster = nullptr;
    RenderTargetSetup setup{};
    Matrix4x4f matrix;
    RectInt rect{1, 2, 3, 4};
    float clearColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    GfxBulkData bulk{bytes + 3, 13};
    uint32_t channels = 1;
    alignas(16) uint8_t bytes[256] = {};
    bool filledBytes = [this]
    {
        for (int i = 0; i < 256; ++i)
            bytes[i] = uint8_t(i * 37 + 11);
        return true;
    }();
    ShaderPropertySheet sheet{kMemShader};
    TextureSamplingDesc sampling{kTexDim3D, TextureFilterMode::kTrilinear, 3, 4, 0.5f, true, 6};
    TextureUpload2DDesc upload{kTexDim2D, bytes + 5, 20, 2, 3, 4, 1, 0, 2, 1};
    ComputeProgramResources resources;
    std::vector<ComputeConstantBufferDesc> constantBuffers;
    std::vector<ComputeUniform> uniforms;
};

void SampleGeometryJobFunction(void*) {}
void SampleDynamicJobFunction(void*, unsigned) {}

// Operations the client carries out in another form than the call's: the worker calls another entry point
// of the device, or answers the command itself. The test after the run checks what each gives.
const std::set<std::string> kOtherForms = {
    "SetShadersMainThread",          "EndGeometryJob", "BindDeviceToCallingThread",
    "UnbindDeviceFromCallingThread", "InsertCPUFence", "SynchronizeFrameStats",
};

// Operations whose call needs objects of its own, made with the least each needs and run in the list's place.
// An object an operation ends is one the fixture made, so that the later operations keep theirs.
using OperationFixture = void (*)(GfxDevice& device, Samples& samples);
const std::map<std::string, OperationFixture> kFixtures = {
    {"ScheduleGeometryJobs",
     [](GfxDevice& device, Samples& samples)
     {
         static GeometryJobData data{};
         GeometryJob job{device.AllocateGeometryJobFence(), &data, samples.buffer, 4, 12, nullptr, 0, 0};
         device.ScheduleGeometryJobs(&SampleGeometryJobFunction, &job, 1);
         device.EndAllGeometryJobs();
     }},
    {"ScheduleDynamicGeometryJobs",
     [](GfxDevice& device, Samples&)
     {
         static DynamicGeometryJob jobs[1] = {{nullptr, nullptr, 3, 6, 16, 7}};
         static DynamicGeometryJobSet set{jobs, nullptr, 0};
         set.fence = device.AllocateGeometryJobFence();
         DynamicVBOChunkHandle chunk;
         device.ScheduleDynamicGeometryJobs(&SampleDynamicJobFunction, &SampleGeometryJobFunction, &set, 1,
                                            kPrimitiveTriangles, &chunk);
         device.EndAllGeometryJobs();
     }},
    {"AsyncUploadTexture", [](GfxDevice& device, Samples& samples)
     { device.AsyncUploadTexture(41, reinterpret_cast<AsyncUploadRequest*>(samples.bytes), 3, 4); }},
    {"DeleteBuffer", [](GfxDevice& device, Samples&) { device.DeleteBuffer(device.CreateIndexBuffer()); }},
    {"DeallocRenderSurface",
     [](GfxDevice& device, Samples&) { device.DeallocRenderSurface(device.AllocRenderSurface(false)); }},
    {"DestroySurfaceStorage",
     [](GfxDevice& device, Samples&)
     {
         RenderSurfaceBase* surface = device.CreateRenderColorSurface(52, 2, 2, 1, 1, kTexDim2D, 0, 0);
         device.DestroySurfaceStorage(surface);
         device.DestroyRenderSurface(surface);
     }},
    {"CopyRenderSurfaceRecord",
     [](GfxDevice& device, Samples& samples)
     {
         // A record of its own: the copy rewrites the destination's description on the caller's thread.
         RenderSurfaceBase* surface = device.AllocRenderSurface(true);
         device.CopyRenderSurfaceRecord(surface, samples.color);
         device.SetSurfaceDebugLabel(surface, "copy");
         device.DeallocRenderSurface(surface);
     }},
    {"PresentFrame", [](GfxDevice& device, Samples&) { device.PresentFrame(); }},
    {"PresentFrameOnWorker", [](GfxDevice& device, Samples& samples)
     { device.PresentFrameOnWorker(reinterpret_cast<int32_t*>(samples.bytes + 32)); }},
    {"CreateGpuProgram",
     [](GfxDevice& device, Samples& samples)
     {
         GpuProgramCreateOutput output;
         device.CreateGpuProgram(kGpuProgramTypeGLSLES30, GpuProgramSource{samples.bytes, 24}, output);
     }},
    {"DestroyGpuProgram", [](GfxDevice& device, Samples&) { device.DestroyGpuProgram(new GpuProgram()); }},
    {"DestroyComputeProgram",
     [](GfxDevice& device, Samples& samples)
     {
         ComputeProgram* program = device.CreateComputeProgram({samples.bytes + 8, 16});
         device.DestroyComputeProgram(program);
     }},
    {"ResolveComputeProgramResources",
     [](GfxDevice& device, Samples& samples)
     {
         device.ResolveComputeProgramResources(samples.program, samples.resources, samples.constantBuffers,
                                               samples.uniforms, kComputeResolveMerge);
     }},
    // The client records a state once per description: each asks for one the samples have not made.
    {"CreateBlendState",
     [](GfxDevice& device, Samples&)
     {
         BlendStateDesc desc{};
         desc.flags = 3;
         device.CreateBlendState(desc);
     }},
    {"CreateDepthState",
     [](GfxDevice& device, Samples&) {
         device.CreateDepthState(DepthStateDesc{1, 4});
     }},
    {"CreateStencilState",
     [](GfxDevice& device, Samples&)
     {
         StencilStateDesc desc{};
         desc.enabled = 1;
         desc.readMask = 0x0f;
         device.CreateStencilState(desc);
     }},
    {"CreateRasterState",
     [](GfxDevice& device, Samples&) {
         device.CreateRasterState(RasterStateDesc{2, 3, 0.5f});
     }},
    {"SetActiveContext", [](GfxDevice& device, Samples& samples) { device.SetActiveContext(samples.bytes + 16); }},
};

template <class... Parameters, class Call, size_t... Positions>
void CallWithSamples(Samples& samples, [[maybe_unused]] const char* operation, const Call& call,
                     std::index_sequence<Positions...>)
{
    call(samples.Get<Parameters, int(Positions)>(operation)...);
}

template <auto Operation> struct OperationCall;
template <class Result, class... Parameters, Result (GfxDevice::*Operation)(Parameters...)>
struct OperationCall<Operation>
{
    static void Run(GfxDevice& device, Samples& samples, const char* operation)
    {
        CallWithSamples<Parameters...>(
            samples, operation,
            [&](auto&&... values) { (device.*Operation)(std::forward<decltype(values)>(values)...); },
            std::index_sequence_for<Parameters...>{});
    }
};
template <class Result, class... Parameters, Result (GfxDevice::*Operation)(Parameters...) const>
struct OperationCall<Operation>
{
    static void Run(GfxDevice& device, Samples& samples, const char* operation)
    {
        CallWithSamples<Parameters...>(
            samples, operation,
            [&](auto&&... values) { (device.*Operation)(std::forward<decltype(values)>(values)...); },
            std::index_sequence_for<Parameters...>{});
    }
};

#define GFX_RUN_OPERATION_Generic(Name)                                                                                \
    if (kOtherForms.count(#Name) == 0)                                                                                 \
    {                                                                                                                  \
        if (const auto fixture = kFixtures.find(#Name); fixture != kFixtures.end())                                    \
            fixture->second(device, samples);                                                                          \
        else                                                                                                           \
            OperationCall<&GfxDevice::Name>::Run(device, samples, #Name);                                              \
        run.push_back(#Name);                                                                                          \
    }
#define GFX_RUN_OPERATION_GenericAfterShared GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericOwn GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericEnd GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericReply GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericReplyOwn GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericResource GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericCreate GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_Custom GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_Local(Name)

// Every operation the client records, once, with the samples; the names of those run.
std::vector<std::string> RunEveryRecordedOperation(GfxDevice& device)
{
    std::vector<std::string> run;
    Samples samples(device);
#define GFX_DEVICE_OPERATION(Return, Name, Parameters, Arguments, Qualifier, Command, Stream, ...)                     \
    GFX_RUN_OPERATION_##Stream(Name)
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_DEVICE_OPERATION
    return run;
}
} // namespace

TEST(GfxDeviceOperationList, EveryRecordedOperationReachesTheDeviceAsADirectCallDoes)
{
    LogCapture log;
    CreateTextureIdMap();
    GfxOperationLog::Instance().Take();
    std::vector<std::string> run;
    {
        // The device executes its own commands, as the render thread's device does behind the client.
        RecordingTestDevice device;
        RegisterExecutingDevice(&device);
        run = RunEveryRecordedOperation(device);
        RegisterExecutingDevice(nullptr);
    }
    GfxCallerMemory::begin = nullptr;
    const std::vector<std::string> direct = GfxOperationLog::Instance().Take();

    std::vector<std::string> threaded;
    FinishesWithin("the operations behind the client",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingTestDevice());
                       ASSERT_TRUE(client.IsRunning());
                       // The client's start hands the device over once, which is not part of the run.
                       GfxOperationLog::Instance().Take();
                       RunEveryRecordedOperation(client);
                       client.FinishRendering();
                       threaded = GfxOperationLog::Instance().Take();
                   });
    // The worker still writes the samples' addresses after they went: they are compared by their place.
    GfxCallerMemory::begin = nullptr;
    // The client's own closing wait is not part of the run.
    ASSERT_FALSE(threaded.empty());
    EXPECT_EQ(threaded.back(), "FinishRendering");
    threaded.pop_back();

    DestroyTextureIdMap();
    // Line by line, so that a field that changed on the way names its operation.
    for (size_t i = 0; i < std::max(threaded.size(), direct.size()); ++i)
        EXPECT_EQ(i < threaded.size() ? threaded[i] : "(none)", i < direct.size() ? direct[i] : "(none)");
    for (const std::string& line : direct)
        EXPECT_EQ(line.find("unformatted"), std::string::npos) << line << ": a record without its fields";
    for (const std::string& name : run)
    {
        const bool reached = std::any_of(direct.begin(), direct.end(),
                                         [&](const std::string& line) { return line.rfind(name, 0) == 0; });
        EXPECT_TRUE(reached) << name << " never reached the device";
    }
}

namespace
{
// The recording device, also writing the entry points the worker calls in place of the client's forms.
class OtherFormsDevice : public RecordingTestDevice
{
public:
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                              const uint8_t* const* values) override
    {
        std::ostringstream line;
        line << "SetShadersThreadable";
        for (int stage = 0; stage < kShaderStageCount; ++stage)
        {
            line << " " << (programs[stage] != nullptr ? "program" : "noprogram") << "/";
            if (parameters[stage] == nullptr)
                line << "noparameters";
            else
                FormatGfxBytes(line, values[stage], parameters[stage]->GetValueBufferSize());
        }
        GfxOperationLog::Instance().Add(line.str());
    }
    void EndGeometryJobSlot(uint32_t slot) override
    {
        GfxOperationLog::Instance().Add("EndGeometryJobSlot " + std::to_string(slot));
        RecordingTestDevice::EndGeometryJobSlot(slot);
    }
};

int32_t PropertyName(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

// A vertex and a fragment program, the vertex one with two values the global sheet holds.
struct ShaderFixture
{
    ShaderFixture()
    {
        CreateBuiltinParamNames();
        vertex.stage = kGpuProgramStageVertex;
        fragment.stage = kGpuProgramStageFragment;
        parameters.AddVectorParam("_FormGain", 0, 0, 0, 1, -1, nullptr);
        parameters.AddVectorParam("_FormTint", 16, 0, 0, 4, -1, nullptr);
        parameters.MakeReady();
        const float tint[4] = {0.5f, 0.25f, 1.0f, 2.0f};
        globals.SetVectorValue(PropertyName("_FormTint"), tint);
        globals.SetFloatValue(PropertyName("_FormGain"), 3.0f);
        stages.programs[kGpuProgramStageVertex] = &vertex;
        stages.programs[kGpuProgramStageFragment] = &fragment;
        stages.parameters[kGpuProgramStageVertex] = &parameters;
    }
    GpuProgram vertex;
    GpuProgram fragment;
    GpuProgramParameters parameters;
    ShaderPropertySheet globals;
    ShaderStagePrograms stages;
};

void SampleJob(void*) {}
GeometryJobData jobData{};

// What the client is called with, and what the device behind it must then be called with: the worker's
// form, called directly on a device of its own.
struct OtherForm
{
    const char* operation;
    std::function<void(GfxDeviceClient& client, ShaderFixture& shaders)> call;
    std::function<void(GfxThreadableDevice& device, ShaderFixture& shaders)> workerForm;
};

// Each operation of another form, called both ways.
const OtherForm kOtherFormCalls[] = {
    {"SetShadersMainThread",
     [](GfxDeviceClient& client, ShaderFixture& shaders)
     { client.SetShadersMainThread(shaders.stages, nullptr, &shaders.globals); },
     [](GfxThreadableDevice& device, ShaderFixture& shaders)
     {
         dynamic_array<uint8_t> values;
         shaders.parameters.PrepareValues(nullptr, &shaders.globals, values, 0, nullptr, nullptr);
         const uint8_t* data[kShaderStageCount] = {};
         data[kGpuProgramStageVertex] = values.data();
         device.SetShadersThreadable(shaders.stages.programs, shaders.stages.parameters, data);
     }},
    // The client hands out the fences, so the worker ends the job by its slot.
    {"EndGeometryJob",
     [](GfxDeviceClient& client, ShaderFixture&)
     {
         GeometryJob job{client.AllocateGeometryJobFence(), &jobData, nullptr, 0, 0, nullptr, 0, 0};
         client.ScheduleGeometryJobs(&SampleJob, &job, 1);
         client.EndGeometryJob(job.fence);
     },
     [](GfxThreadableDevice& device, ShaderFixture&)
     {
         GeometryJob job{device.AllocateGeometryJobFence(), &jobData, nullptr, 0, 0, nullptr, 0, 0};
         device.ScheduleGeometryJobs(&SampleJob, &job, 1);
         device.EndGeometryJobSlot(job.fence & IndexAllocator::kIndexMask);
     }},
    // The render thread lets the device go before the caller takes it, and takes it back after.
    {"BindDeviceToCallingThread and UnbindDeviceFromCallingThread",
     [](GfxDeviceClient& client, ShaderFixture&)
     {
         client.BindDeviceToCallingThread();
         client.UnbindDeviceFromCallingThread();
     },
     [](GfxThreadableDevice& device, ShaderFixture&)
     {
         device.UnbindDeviceFromCallingThread();
         device.BindDeviceToCallingThread();
         device.UnbindDeviceFromCallingThread();
         device.BindDeviceToCallingThread();
     }},
    // The worker answers these itself: a fence is passed once the commands before it were carried out,
    // and the statistics the worker copies are the device's.
    {"InsertCPUFence",
     [](GfxDeviceClient& client, ShaderFixture&)
     {
         client.SetUserCullFlip(true);
         const uint32_t fence = client.InsertCPUFence();
         client.WaitOnCPUFence(fence);
         EXPECT_EQ(client.Worker().CompletedFence(), fence);
         EXPECT_EQ(GfxOperationLog::Instance().Take(), std::vector<std::string>{"SetUserCullFlip true"})
             << "the command before the fence was carried out";
     },
     [](GfxThreadableDevice&, ShaderFixture&) {}},
    {"SynchronizeFrameStats",
     [](GfxDeviceClient& client, ShaderFixture&)
     {
         client.BindDeviceToCallingThread();
         client.ConcreteDevice().GetFrameStats().drawCalls = 23;
         client.UnbindDeviceFromCallingThread();
         client.SynchronizeFrameStats();
         client.FinishRendering();
         // The copy the first synchronisation took arrives with the next.
         client.SynchronizeFrameStats();
         EXPECT_EQ(client.GetFrameStats().drawCalls, 23);
     },
     [](GfxThreadableDevice& device, ShaderFixture&)
     {
         device.UnbindDeviceFromCallingThread();
         device.BindDeviceToCallingThread();
         device.UnbindDeviceFromCallingThread();
         device.BindDeviceToCallingThread();
         device.FinishRendering();
     }},
};
} // namespace

TEST(GfxDeviceOperationList, OperationsOfAnotherFormReachTheDeviceAsTheWorkersFormOfTheirArguments)
{
    ShaderFixture shaders;

    LogCapture log;
    CreateTextureIdMap();
    for (const OtherForm& form : kOtherFormCalls)
    {
        SCOPED_TRACE(form.operation);
        GfxOperationLog::Instance().Take();
        {
            OtherFormsDevice device;
            RegisterExecutingDevice(&device);
            form.workerForm(device, shaders);
            RegisterExecutingDevice(nullptr);
        }
        const std::vector<std::string> expected = GfxOperationLog::Instance().Take();
        std::vector<std::string> received;
        FinishesWithin(form.operation,
                       [&]
                       {
                           GfxDeviceClient client(new OtherFormsDevice());
                           ASSERT_TRUE(client.IsRunning());
                           GfxOperationLog::Instance().Take();
                           form.call(client, shaders);
                           client.FinishRendering();
                           received = GfxOperationLog::Instance().Take();
                       });
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), "FinishRendering");
        received.pop_back();
        EXPECT_EQ(received, expected);
    }
    DestroyTextureIdMap();
}
