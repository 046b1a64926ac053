#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/tests/GfxRecordingOperations.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/tests/FinishesWithin.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using RecordingTestDevice = GfxRecordingOperations<TestGfxDevice>;

// Operations the run leaves out: those that need live jobs, fences, programs or requests the samples cannot
// make, those that would end the objects the later operations use, the state creations the client records
// once per description (the samples made each), the fence and statistics commands the worker answers
// itself without the device, and the record copy, which rewrites on the main thread the description that
// the storage command before it reads on the render thread.
const std::set<std::string> kNotRun = {
    "ScheduleGeometryJobs",
    "ScheduleDynamicGeometryJobs",
    "EndGeometryJob",
    "EndAllGeometryJobs",
    "BeginDynamicBatch",
    "AddDynamicBatchGeometry",
    "EndDynamicBatch",
    "ReleaseThreadShared",
    "ReleaseSharedTextureData",
    "ReleaseAsyncCommandArg",
    "AsyncUploadTexture",
    "DeleteBuffer",
    "DeallocRenderSurface",
    "DestroySurfaceStorage",
    "SetShadersMainThread",
    "PresentFrame",
    "PresentFrameOnWorker",
    "CreateGpuProgram",
    "CreateComputeProgram",
    "DestroyComputeProgram",
    "ResolveComputeProgramResources",
    "SetComputeProgram",
    "DispatchCompute",
    "DispatchComputeIndirect",
    "BindDeviceToCallingThread",
    "UnbindDeviceFromCallingThread",
    "SetActiveContext",
    "DestroyGpuProgram",
    "CreateBlendState",
    "CreateDepthState",
    "CreateStencilState",
    "CreateRasterState",
    "InsertCPUFence",
    "SynchronizeFrameStats",
    "CopyRenderSurfaceRecord",
};

void SamplePluginCallback(int32_t) {}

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
        color = device.CreateRenderColorSurface(31, 4, 4, 1, 1, kTexDim2D, 0, 0);
        depth = device.CreateRenderDepthSurface(32, 4, 4, 1, kTexDim2D, 0, 0);
        buffer = device.CreateVertexBuffer();
        blend = device.CreateBlendState(BlendStateDesc{});
        depthState = device.CreateDepthState(DepthStateDesc{});
        stencil = device.CreateStencilState(StencilStateDesc{});
        raster = device.CreateRasterState(RasterStateDesc{});
        setup = SingleTargetSetup(color, depth, RenderBufferLoadAction{});
        // An empty sheet is not sent at all.
        sheet.SetFloatValue(5, 0.5f);
        matrix.MakeIdentity();
        matrix.Get(0, 3) = 2.0f;
    }
    ~Samples()
    {
        device.DeleteBuffer(buffer);
        device.DestroyRenderSurface(color);
        device.DestroyRenderSurface(depth);
    }

    template <class T> T Get()
    {
        using Value = std::remove_cvref_t<T>;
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
        else if constexpr (std::is_same_v<Value, int64_t>)
            return 0;
        else if constexpr (std::is_integral_v<Value> || std::is_floating_point_v<Value>)
            return Value(1);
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
    // Room for the counts of one: zeroed records, or bytes for untyped data.
    template <class Element> Element* ArrayOf()
    {
        if constexpr (std::is_void_v<Element>)
            return bytes;
        else if constexpr (!IsComplete<Element>::value)
            return nullptr;
        else if constexpr (std::is_default_constructible_v<Element> && !std::is_polymorphic_v<Element>)
        {
            static Element elements[16]{};
            return elements;
        }
        else
            return nullptr;
    }

    GfxDevice& device;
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
    uint32_t channels = 1;
    alignas(16) uint8_t bytes[256] = {};
    ShaderPropertySheet sheet{kMemShader};
};

template <auto Operation> struct OperationCall;
template <class Result, class... Parameters, Result (GfxDevice::*Operation)(Parameters...)>
struct OperationCall<Operation>
{
    static void Run(GfxDevice& device, Samples& samples) { (device.*Operation)(samples.Get<Parameters>()...); }
};
template <class Result, class... Parameters, Result (GfxDevice::*Operation)(Parameters...) const>
struct OperationCall<Operation>
{
    static void Run(GfxDevice& device, Samples& samples) { (device.*Operation)(samples.Get<Parameters>()...); }
};

#define GFX_RUN_OPERATION_Generic(Name)                                                                                \
    if (kNotRun.count(#Name) == 0)                                                                                     \
    {                                                                                                                  \
        OperationCall<&GfxDevice::Name>::Run(device, samples);                                                         \
        run.push_back(#Name);                                                                                          \
    }
#define GFX_RUN_OPERATION_GenericAfterShared GFX_RUN_OPERATION_Generic
#define GFX_RUN_OPERATION_GenericOwn GFX_RUN_OPERATION_Generic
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
    // The client's own closing wait is not part of the run.
    ASSERT_FALSE(threaded.empty());
    EXPECT_EQ(threaded.back(), "FinishRendering");
    threaded.pop_back();

    DestroyTextureIdMap();
    EXPECT_EQ(threaded, direct);
    for (const std::string& name : run)
    {
        const bool reached = std::any_of(direct.begin(), direct.end(),
                                         [&](const std::string& line) { return line.rfind(name, 0) == 0; });
        EXPECT_TRUE(reached) << name << " never reached the device";
    }
}
