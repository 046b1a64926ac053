#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/FlipRectVertically.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/PluginRenderEvents.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

namespace
{
using Calls = std::vector<std::string>;

class GfxDeviceResourceTest : public testing::Test
{
protected:
    void SetUp() override { TestGfxDevice::Calls().clear(); }
    TestGfxDevice device;
};
} // namespace

TEST_F(GfxDeviceResourceTest, SurfacesAreFilledAndKeepTheirRecordWhenStorageFails)
{
    RenderSurfaceBase* color = device.CreateRenderColorSurface(21, 64, 32, 4, 3, kTexDim3D, 0, 0x10);
    EXPECT_EQ(color->textureId, 21u);
    EXPECT_EQ(color->width, 64);
    EXPECT_EQ(color->height, 32);
    EXPECT_EQ(color->depth, 3);
    EXPECT_EQ(color->samples, 4);
    EXPECT_EQ(color->flags, 0x10u);
    EXPECT_EQ(color->dimension, kTexDim3D);
    EXPECT_EQ(color->isColor, 1);
    EXPECT_EQ(color->isBackBuffer, 0);

    RenderSurfaceBase* failed = device.CreateRenderColorSurface(22, 8, 8, 1, 1, kTexDim2D, 99, 0x10);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->flags, 0x10u | kSurfaceCreateNoStorage);

    const std::pair<int32_t, int32_t> depthByDimension[] = {{kTexDim2DArray, 2}, {kTexDim2D, 1}, {kTexDimCube, 1}};
    for (const auto& [dimension, depth] : depthByDimension)
    {
        RenderSurfaceBase* surface = device.CreateRenderDepthSurface(23, 8, 8, 1, dimension, 2, 0);
        EXPECT_EQ(surface->depth, depth) << dimension;
        EXPECT_EQ(surface->isColor, 0);
        EXPECT_EQ(surface->flags, 0u);
        device.DestroyRenderSurface(surface);
        EXPECT_EQ(surface, nullptr);
    }
    RenderSurfaceBase* failedDepth = device.CreateRenderDepthSurface(24, 8, 8, 1, kTexDim2D, 99, 0);
    EXPECT_EQ(failedDepth->flags, kSurfaceCreateNoStorage);

    TestGfxDevice::Calls().clear();
    for (RenderSurfaceBase* surface : {color, failed, failedDepth})
        device.DestroyRenderSurface(surface);
    EXPECT_EQ(TestGfxDevice::Calls(), Calls(3, "DestroySurfaceStorage"));
    RenderSurfaceBase* none = nullptr;
    device.DestroyRenderSurface(none);
    EXPECT_EQ(TestGfxDevice::Calls().size(), 3u);
}

TEST_F(GfxDeviceResourceTest, BackBufferRecordsAreCopiesThatSurviveDestruction)
{
    device.AllocateBackBufferRecords();
    RenderSurfaceBase* shellColor = device.CreateRenderColorSurface(31, 40, 60, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceBase* shellDepth = device.CreateRenderDepthSurface(32, 40, 60, 1, kTexDim2D, 2, 0);
    // The device's own bytes after the head are copied too.
    std::memset(reinterpret_cast<uint8_t*>(shellColor) + sizeof(RenderSurfaceBase), 0xAB, 16);
    device.SetBackBufferSurfaces(shellColor, shellDepth);

    RenderSurfaceBase* backColor = device.GetBackBufferColorSurface();
    EXPECT_NE(backColor, shellColor);
    EXPECT_EQ(backColor->textureId, 31u);
    EXPECT_EQ(backColor->isBackBuffer, 1);
    EXPECT_EQ(device.GetBackBufferDepthSurface()->isBackBuffer, 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(backColor)[sizeof(RenderSurfaceBase) + 15], 0xAB);
    EXPECT_EQ(shellColor->isBackBuffer, 0);

    TestGfxDevice::Calls().clear();
    RenderSurfaceBase* kept = backColor;
    device.DestroyRenderSurface(kept);
    EXPECT_EQ(kept, backColor);
    EXPECT_TRUE(TestGfxDevice::Calls().empty());

    device.active = backColor;
    EXPECT_EQ(device.GetActiveTargetWidth(), 40);
    EXPECT_EQ(device.GetActiveTargetHeight(), 60);
    device.active = nullptr;
    device.DestroyRenderSurface(shellColor);
    device.DestroyRenderSurface(shellDepth);
    device.FreeBackBufferRecords();
}

TEST_F(GfxDeviceResourceTest, ADuplicateTakesTheNewIdAndAliasesTheSourceTexture)
{
    RenderSurfaceBase* source = device.CreateRenderColorSurface(41, 16, 16, 2, 1, kTexDim2D, 0, 0);
    RenderSurfaceBase* copy = device.DuplicateRenderSurface(42, source);
    EXPECT_EQ(copy->textureId, 42u);
    EXPECT_EQ(copy->samples, 2);
    EXPECT_EQ(source->textureId, 41u);
    EXPECT_EQ(TestGfxDevice::Calls(), Calls{"Alias 42 41"});
    device.DestroyRenderSurface(source);
    device.DestroyRenderSurface(copy);
}

TEST_F(GfxDeviceResourceTest, DefaultChannelBuffersGrowInPowersOfTwoWithTheirPattern)
{
    GfxBuffer* kind0 = device.GetDefaultVertexChannelBuffer(0, 0);
    ASSERT_NE(kind0, nullptr);
    EXPECT_EQ(kind0->size, 8);
    EXPECT_EQ(kind0->usage, 0);
    EXPECT_EQ(kind0->option, 1);
    EXPECT_EQ(device.GetDefaultVertexChannelBuffer(0, 5), kind0);
    EXPECT_EQ(kind0->size, 64);
    EXPECT_EQ(device.GetDefaultVertexChannelBuffer(0, 8), kind0);
    EXPECT_EQ(TestGfxDevice::Calls(), (Calls{"CreateVertexBuffer", "UpdateBufferData 8", "UpdateBufferData 64"}));
    const std::vector<uint8_t> kind0Vertex = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    const auto& data0 = static_cast<TestGfxDevice::Buffer*>(kind0)->data;
    EXPECT_EQ(std::vector<uint8_t>(data0.end() - 8, data0.end()), kind0Vertex);

    GfxBuffer* kind1 = device.GetDefaultVertexChannelBuffer(1, 3);
    EXPECT_NE(kind1, kind0);
    EXPECT_EQ(kind1->size, 32);
    const std::vector<uint8_t> kind1Vertex = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    const auto& data1 = static_cast<TestGfxDevice::Buffer*>(kind1)->data;
    EXPECT_EQ(std::vector<uint8_t>(data1.begin() + 24, data1.end()), kind1Vertex);

    TestGfxDevice::Calls().clear();
    device.DestroyCommonResources();
    EXPECT_EQ(TestGfxDevice::Calls(), Calls(2, "DeleteBuffer"));
    EXPECT_TRUE(device.LinkedBuffers(kGfxBufferTargetVertex).empty());
}

TEST_F(GfxDeviceResourceTest, IdsCountUpFromTheirStartOnEveryThread)
{
    const TextureID first = device.AllocateTextureId();
    EXPECT_GE(first, 11u);
    EXPECT_EQ(device.AllocateTextureId(), first + 1);
    const uint32_t unique = device.NextUniqueId();
    EXPECT_GE(unique, 1u);
    EXPECT_EQ(device.NextUniqueId(), unique + 1);
}

TEST_F(GfxDeviceResourceTest, RenderTextureSizesUpToTheMaximumAreSupported)
{
    GraphicsCapsInstance()->maxRenderTextureSize = 512;
    const struct
    {
        int32_t width, height;
        bool supported;
    } cases[] = {{512, 512, true}, {513, 1, false}, {1, 513, false}, {1, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(device.IsRenderTextureSizeSupported(c.width, c.height, 0, 0), c.supported)
            << c.width << "x" << c.height;
    *GraphicsCapsInstance() = GraphicsCaps();
}

TEST_F(GfxDeviceResourceTest, NativeTexturesGoIntoTheTextureIdMap)
{
    CreateTextureIdMap();
    int first = 0;
    int second = 0;
    device.RegisterNativeTexture(51, &first, kTexDim2D);
    device.RegisterNativeTexture(51, &second, kTexDim2D);
    EXPECT_EQ(TextureIdMap::Find(51), &second);
    device.UnregisterNativeTexture(51);
    EXPECT_EQ(TextureIdMap::Find(51), nullptr);
    DestroyTextureIdMap();
}

namespace
{
void PluginA(int32_t eventId)
{
    TestGfxDevice::Record("A " + std::to_string(eventId));
}
void PluginB(int32_t eventId)
{
    TestGfxDevice::Record("B " + std::to_string(eventId));
}
const GfxDevice::PluginCallback kPlugins[] = {&PluginA, nullptr, &PluginB};
} // namespace

// A device without plug-in hooks of its own re-applies all state before and after each callback.
TEST_F(GfxDeviceResourceTest, PluginCallbacksAreBracketedByStateResets)
{
    device.InvokePluginCallback(&PluginA, 7);
    EXPECT_EQ(TestGfxDevice::Calls(), (Calls{"ResetCachedState", "A 7", "ResetCachedState"}));

    RegisterPluginRenderEventList(
        [](int* count)
        {
            *count = 3;
            return kPlugins;
        });
    TestGfxDevice::Calls().clear();
    // Without a main device nothing runs.
    device.IssuePluginEvent(1);
    EXPECT_TRUE(TestGfxDevice::Calls().empty());

    // With one, every registered callback runs in order, bracketed on the executing device.
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                             [](GfxDeviceRenderer r) -> GfxDevice* { return new TestGfxDevice(r); });
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    GfxDevice* main = CreateGfxDevice(0);
    ASSERT_NE(main, nullptr);
    main->IssuePluginEvent(2);
    EXPECT_EQ(TestGfxDevice::Calls(),
              (Calls{"ResetCachedState", "A 2", "ResetCachedState", "ResetCachedState", "B 2", "ResetCachedState"}));
    DestroyGfxDevice();
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
    SelectRenderingAPIForTest(kRenderingAPINone);
    RegisterPluginRenderEventList(nullptr);
}

namespace
{
class CountedShared : public ThreadSharedObject
{
public:
    static int destroyed;
    ~CountedShared() override { ++destroyed; }
};
int CountedShared::destroyed = 0;

CountedShared* NewShared(MemLabel label)
{
    return new (TESSALY_MALLOC(label, sizeof(CountedShared))) CountedShared();
}
} // namespace

TEST_F(GfxDeviceResourceTest, ReleasingSharedObjectsDropsOneReferenceUnderTheirLabel)
{
    CountedShared::destroyed = 0;
    CountedShared* mesh = NewShared(kMemVertexData);
    mesh->AddReference();
    device.ReleaseThreadShared(mesh);
    EXPECT_EQ(CountedShared::destroyed, 0);
    device.ReleaseThreadShared(mesh);
    EXPECT_EQ(CountedShared::destroyed, 1);
    device.ReleaseSharedTextureData(NewShared(kMemTexture));
    device.ReleaseAsyncCommandArg(NewShared(kMemTempJobAlloc));
    EXPECT_EQ(CountedShared::destroyed, 3);
}

TEST(GfxDeviceRects, FlippingARectTurnsItsRowsOverInsideTheTarget)
{
    const struct
    {
        int32_t rect[4];
        int32_t height;
        int32_t expected[4];
    } cases[] = {
        {{0, 0, 10, 20}, 100, {0, 80, 10, 20}},
        {{5, 90, 10, 20}, 100, {5, 0, 10, 10}},
        {{0, 0, 10, 120}, 100, {0, 0, 10, 100}},
    };
    for (const auto& c : cases)
    {
        int32_t rect[4] = {c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
        FlipRectVertically(rect, c.height);
        EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), std::vector<int32_t>(c.expected, c.expected + 4))
            << c.rect[1] << "+" << c.rect[3];
    }
}

namespace
{
struct JobArgument : GfxDeviceAsyncCommand::Arg
{
    int base = 100;
};
struct JobScratch : GfxDeviceAsyncCommand::ArgScratch
{
    int index = 0;
    void AfterJobRan() override { TestGfxDevice::Record("after " + std::to_string(index)); }
};
void RecordJob(GfxDeviceAsyncCommand::ArgScratch* scratch, const GfxDeviceAsyncCommand::Arg* argument)
{
    const auto* job = static_cast<JobScratch*>(scratch);
    TestGfxDevice::Record("job " + std::to_string(static_cast<const JobArgument*>(argument)->base + job->index) +
                          (job->device != nullptr ? " on device" : ""));
}
} // namespace

TEST_F(GfxDeviceResourceTest, AsyncCommandsRunInOrderOnTheDeviceEachFollowedByItsHook)
{
    JobArgument argument;
    JobScratch first;
    JobScratch second;
    second.index = 1;
    GfxDeviceAsyncCommand::ArgScratch* scratches[] = {&first, &second};
    JobGroupHandle noFence;
    device.ExecuteAsyncCommand(2, &RecordJob, scratches, &argument, noFence);
    EXPECT_EQ(TestGfxDevice::Calls(), (Calls{"job 100 on device", "after 0", "job 101 on device", "after 1"}));
    EXPECT_EQ(first.device, &device);
}

TEST_F(GfxDeviceResourceTest, TheBaseAnswersNothingForWhatItDoesNotHave)
{
    GfxBuffer* none = nullptr;
    EXPECT_EQ(device.BeginBufferWrite(none, 0, 16), nullptr);
    EXPECT_EQ(device.GetNativeDevicePointer(), nullptr);
    EXPECT_EQ(device.GetNativeTexturePointer(11), nullptr);
    EXPECT_EQ(device.GetNativeBufferPointer(none), nullptr);
    EXPECT_EQ(device.GetNativeComputeBufferPointer(1), nullptr);
    EXPECT_FALSE(device.HasRandomWriteTargets());
    EXPECT_EQ(device.InsertCPUFence(), 0u);
    const GfxDevice::TileSize tile = device.CreateSparseTexture(11, 64, 64, 4, 1);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    EXPECT_EQ(device.ResolveDefaultColorFormat(), 0);
    EXPECT_EQ(device.ResolveDefaultHDRFormat(), 2);
    EXPECT_TRUE(device.DoesFrameMaintenanceAfterRender());
    EXPECT_FALSE(device.WantsJobSyncAfterRender());
    EXPECT_TRUE(device.IsThreadable()) << "the tests' device stands in for the concrete devices, both threadable";
    RenderSurfaceBase surface{};
    EXPECT_EQ(device.GetRealRenderSurface(&surface), &surface);
    device.SetMaxBufferedFrames(3);
    device.SetStencilReferenceBits(0x80);
    EXPECT_EQ(device.GetMaxBufferedFrames(), 3);
    EXPECT_EQ(device.GetStencilReferenceBits(), 0x80);
    device.SetActiveGraphicsTier(1);
    EXPECT_EQ(GraphicsCapsInstance()->graphicsTier, 1);
    *GraphicsCapsInstance() = GraphicsCaps();
}

namespace
{
std::atomic<int> s_JobsDone{0};
void SlowJob(void*)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++s_JobsDone;
}

bool s_JobsOn = false;
const GraphicsJobsAccess kJobsOn = {nullptr, [] { return s_JobsOn; }};

class CommitCountingDevice : public TestGfxDevice
{
public:
    void CommitPendingVertexDeclarations() override { Record("Commit"); }
};
} // namespace

// The pending render jobs are done when SyncAsyncWork returns; with graphics jobs on the device also
// commits the vertex declarations those jobs made.
TEST(GfxDeviceAsyncWork, SyncWaitsForThePendingFencesAndEmptiesThem)
{
    const bool started = IsJobSystemRunning();
    if (!started)
        StartJobSystem();
    CommitCountingDevice device;
    TestGfxDevice::Calls().clear();
    s_JobsDone = 0;
    for (int i = 0; i < 2; ++i)
    {
        JobGroupHandle fence;
        ScheduleJob(fence, &SlowJob, nullptr);
        device.AddPendingAsyncFence(fence);
    }
    device.AddPendingAsyncFence(JobGroupHandle());
    device.SyncAsyncWork();
    EXPECT_EQ(s_JobsDone.load(), 2);
    EXPECT_TRUE(TestGfxDevice::Calls().empty());

    RegisterGraphicsJobsAccess(&kJobsOn);
    s_JobsOn = true;
    device.SyncAsyncWork();
    EXPECT_EQ(TestGfxDevice::Calls(), (Calls{"Commit"}));
    RegisterGraphicsJobsAccess(nullptr);
    if (!started)
        StopJobSystem();
}
