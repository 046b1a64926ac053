#include <atomic>
#include <chrono>
#include <cstdarg>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Platform/Metal/Device.h"
#include "Platform/Metal/Texture.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
std::string s_Printed;

int CaptureLine(int /*level*/, const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    s_Printed += line;
    return 0;
}

std::string s_DeviceEvents;

void RecordDeviceEvent(void* device, int32_t renderer, GraphicsDeviceEventType event)
{
    s_DeviceEvents +=
        std::string(device ? "device " : "null ") + std::to_string(renderer) + " " + std::to_string(int(event)) + "\n";
}

int s_FrameStarts = 0;
const MetalPlatformTable kCountingTable = {[] { ++s_FrameStarts; }, nullptr, nullptr, nullptr};
} // namespace

TEST(MetalDeviceCreation, PrintsTheScreenAndCapabilityLinesAndMakesNothingWithoutAMetalDevice)
{
    metaltest::EnsureMetalDevice();
    SetConsoleOutputHook(&CaptureLine);
    SetMetalScreenSizeQuery(
        [](unsigned* width, unsigned* height)
        {
            *width = 750;
            *height = 1334;
        });
    s_Printed.clear();
    s_DeviceEvents.clear();
    RegisterGfxDeviceEventSink(&RecordDeviceEvent);
    GfxDevice* made = CreateMetalGfxDevice(kGfxRendererMetal);
    EXPECT_NE(made, nullptr);
    const std::string name = mtl::Device::CreateSystemDefaultDevice()->Name();
    EXPECT_EQ(s_Printed, "Init: screen size 750x1334\nInitializing Metal device caps: " + name + "\n");
    delete made;
    // The start carries the API's device object, the end none.
    EXPECT_EQ(s_DeviceEvents, "device 16 0\nnull 16 1\n");
    RegisterGfxDeviceEventSink(nullptr);

    s_Printed.clear();
    SetMetalDeviceProvider([] { return std::shared_ptr<mtl::Device>(); });
    EXPECT_EQ(CreateMetalGfxDevice(kGfxRendererMetal), nullptr);
    EXPECT_EQ(s_Printed, "Init: screen size 750x1334\n");
    EXPECT_EQ(s_DeviceEvents, "device 16 0\nnull 16 1\n");

    SetMetalDeviceProvider(&mtl::Device::CreateSystemDefaultDevice);
    SetMetalScreenSizeQuery(nullptr);
    SetConsoleOutputHook(nullptr);
}

using MetalFrameTest = metaltest::MetalDeviceTest;

TEST_F(MetalFrameTest, TheFifthPresentWaitsUntilTheGPUCompletesAFrame)
{
    const auto gpu = device->Device();
    device->BeginFrame();
    gpu->HoldExecution(true);
    for (int frame = 0; frame < GfxDeviceMetal::kMaxFramesInFlight; ++frame)
        device->PresentFrame();
    std::atomic<bool> presented{false};
    std::thread fifth(
        [&]
        {
            device->PresentFrame();
            presented = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(presented);
    const int32_t frame = MetalCurrentFrame();
    gpu->HoldExecution(false);
    fifth.join();
    EXPECT_TRUE(presented);
    device->FinishRendering();
    EXPECT_GE(MetalLastCompletedFrame(), frame - 1);
}

TEST_F(MetalFrameTest, FrameRenderingStartsOncePerFrameAndEachPresentStartsTheNext)
{
    s_FrameStarts = 0;
    RegisterMetalPlatformTable(&kCountingTable);
    const int32_t frame = MetalCurrentFrame();
    device->BeginFrame();
    device->BeginFrame();
    EXPECT_EQ(s_FrameStarts, 1);
    device->PresentFrame();
    EXPECT_EQ(MetalCurrentFrame(), frame + 1);
    device->BeginFrame();
    EXPECT_EQ(s_FrameStarts, 2);
    // The new frame renders into the back buffer, cleared.
    EXPECT_EQ(device->GetActiveColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetBackBufferColorSurface()->loadAction, kLoadActionClear);
    RegisterMetalPlatformTable(nullptr);
}

// Buffers, encoders, their lists of passes and draws and the GPU's queue are kept from frame to frame.
// Each frame waits for the GPU: one that falls behind further than before makes the constant ring grow
// by a buffer, as it should.
TEST_F(MetalFrameTest, AfterTheFirstFramesAFrameThatClearsAndPresentsAllocatesNothing)
{
    RenderSurfaceBase* color = MakeColor(8, 8);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    const auto frame = [&](const float* clear)
    {
        device->BeginFrame();
        device->SetRenderTargets(Targets(color));
        device->ClearTarget(kClearColor, clear, 0.0f, 0);
        device->PresentFrame();
        device->FinishRendering();
    };
    for (int i = 0; i < 2 * GfxDeviceMetal::kMaxFramesInFlight; ++i)
        frame(red);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (int i = 0; i < 30; ++i)
        frame(i % 2 == 0 ? green : red);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    // The kept buffers still do each frame's work: the last frame's clear is what the surface holds.
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*AsMetalSurface(color)->texture);
    ASSERT_EQ(pixels.size(), 8u * 8u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
}

namespace
{
const void* s_RegisteredTable = nullptr;
uint64_t s_RegisteredId[2] = {};
} // namespace

// The table acts on the executing device: the test's main device.
TEST(MetalPluginInterface, IsRegisteredUnderItsIdAndGivesTheEncoderOnlyInsideAPass)
{
    metaltest::EnsureMetalDevice();
    SetPluginInterfaceRegistry(
        [](uint64_t first, uint64_t second, const void* table)
        {
            s_RegisteredId[0] = first;
            s_RegisteredId[1] = second;
            s_RegisteredTable = table;
        });
    delete CreateMetalGfxDevice(kGfxRendererMetal);
    SetPluginInterfaceRegistry(nullptr);
    const MetalPluginInterface& table = GetMetalPluginInterface();
    EXPECT_EQ(s_RegisteredTable, &table);
    EXPECT_EQ(s_RegisteredId[0], 0x992c8eaea95811e5ULL);
    EXPECT_EQ(s_RegisteredId[1], 0x9a62c4b5b9876117ULL);

    GfxDeviceMetal* device = GetMetalDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(table.metalDevice(), device->Device().get());
    EXPECT_EQ(table.metalBundle(), nullptr);
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 4, 4, 4, 1, kTexDim2D, 7, 0);
    device->SetRenderTargets(SingleTargetSetup(color, nullptr, kLoadActionClear));
    EXPECT_EQ(table.currentCommandEncoder(), nullptr) << "asking never begins a pass";
    device->BeginPassIfNeeded();
    EXPECT_NE(table.currentCommandEncoder(), nullptr);
    EXPECT_EQ(table.currentCommandBuffer(), device->CurrentCommandBuffer());
    table.endCurrentCommandEncoder();
    EXPECT_EQ(table.currentCommandEncoder(), nullptr);
    EXPECT_FALSE(device->IsPassActive());
    EXPECT_EQ(table.renderSurfaceRecord(color), color);
    EXPECT_EQ(table.surfaceTexture(color), AsMetalSurface(color)->texture.get());
    EXPECT_EQ(table.surfaceResolveTexture(color), AsMetalSurface(color)->resolveTexture.get());
    EXPECT_NE(table.surfaceResolveTexture(color), nullptr);
    EXPECT_EQ(table.surfaceStencilTexture(color), nullptr);
    device->CommitCommandBuffer(true);
    device->DestroyRenderSurface(color);
}
