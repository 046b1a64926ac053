#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Display/tests/DisplayTestSupport.h"
#include "Platform/iOS/GLES/GLObjects.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Runtime/Core/Modules/IDisplaySizes.h"
#include "Runtime/Testing/LogCapture.h"

using namespace displaytest;

namespace
{
class DisplayManagerTest : public testing::Test
{
protected:
    void SetUp() override { EnsureDisplayStack(); }
    void TearDown() override
    {
        for (const auto& screen : ios::Screen::Screens())
        {
            if (screen != ios::Screen::Main())
                ios::Screen::Disconnect(screen);
        }
    }
};
} // namespace

TEST_F(DisplayManagerTest, ConnectingAndDisconnectingAScreenChangesTheCount)
{
    EXPECT_EQ(DisplayManagerDisplayCount(), 1);
    auto external = std::make_shared<ios::Screen>(ios::Size{32.0, 24.0}, 1.0);
    ios::Screen::Connect(external);
    EXPECT_EQ(DisplayManagerDisplayCount(), 2);
    EXPECT_TRUE(DisplayManagerIsDisplayAvailable(external.get()));
    // External displays stay without view and surface until the engine asks for them.
    DisplayConnection* connection = DisplayManager::Instance().display(external.get());
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->view(), nullptr);
    EXPECT_EQ(connection->surface(), nullptr);

    ios::Screen::Disconnect(external);
    EXPECT_EQ(DisplayManagerDisplayCount(), 1);
    EXPECT_FALSE(DisplayManagerIsDisplayAvailable(external.get()));
}

TEST_F(DisplayManagerTest, AskingForAnExternalResolutionSetsTheDisplayUpOnce)
{
    auto external = std::make_shared<ios::Screen>(ios::Size{32.0, 24.0}, 1.0);
    ios::Screen::Connect(external);
    int width = 0, height = 0;
    DisplayManagerGetRenderingResolution(external.get(), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    DisplayConnection* connection = DisplayManager::Instance().display(external.get());
    ASSERT_NE(connection->surfaceGLES(), nullptr);
    EXPECT_NE(connection->surfaceGLES()->systemFB, 0u);

    const uint64_t created = ios::GLObjectsCreated();
    DisplayManagerGetSystemResolution(external.get(), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(ios::GLObjectsCreated(), created);
}

// Start-up fills the seam the managed display list reads its sizes through; screens are named by their
// system screen objects, and a handle of no screen reads 0 × 0.
TEST_F(DisplayManagerTest, TheDisplaySizesSeamAnswersByScreen)
{
    IDisplaySizes* sizes = GetDisplaySizes();
    ASSERT_NE(sizes, nullptr);
    auto external = std::make_shared<ios::Screen>(ios::Size{48.0, 36.0}, 1.0);
    ios::Screen::Connect(external);
    int32_t width = 0, height = 0;
    sizes->GetSystemSize(external.get(), width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 36);
    sizes->GetRenderingSize(external.get(), width, height);
    EXPECT_EQ(width, 48);
    EXPECT_EQ(height, 36);
    sizes->GetSystemSize(nullptr, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(DisplayManagerTest, ContractViolationsAreReported)
{
    LogCapture log;
    DisplayManager::Initialize();
    EXPECT_TRUE(log.Contains("[DisplayManager Initialize] called after creating handler"));
    MainDisplay().createView(true);
    EXPECT_TRUE(log.Contains("DisplayConnection for mainScreen should be created with createWithWindow:andView:"));
    EXPECT_EQ(MainDisplay().surfaceMTL(), nullptr);
    EXPECT_TRUE(log.Contains("_surface->api == apiMetal"));
}

namespace
{
// A surface backend without GL whose present writes the record, so that a present racing with the
// record's release is a data race the thread sanitizer sees; the counts show every record made is
// released once.
struct FakeRecord : TessalyDisplaySurfaceBase
{
};

std::atomic<int> s_FakePresents{0};
std::atomic<int> s_FakeRecordsMade{0};
std::atomic<int> s_FakeRecordsReleased{0};

const DisplaySurfaceBackend s_FakeBackend = {
    [](DisplayConnection&) -> TessalyDisplaySurfaceBase*
    {
        s_FakeRecordsMade.fetch_add(1, std::memory_order_relaxed);
        return new FakeRecord();
    },
    [](TessalyDisplaySurfaceBase* s)
    {
        s_FakeRecordsReleased.fetch_add(1, std::memory_order_relaxed);
        delete static_cast<FakeRecord*>(s);
    },
    [](const TessalyDisplaySurfaceBase* s) { return s->systemWidth != 0; },
    [](const TessalyDisplaySurfaceBase* s) { return s->systemWidth != 0; },
    [] { return false; },
    [](TessalyDisplaySurfaceBase*) {},
    [](TessalyDisplaySurfaceBase* s) { s->allowScreenshot = 0; },
    [](TessalyDisplaySurfaceBase*) {},
    [](TessalyDisplaySurfaceBase* s) { s->allowScreenshot = 0; },
    [](TessalyDisplaySurfaceBase*) {},
    [](TessalyDisplaySurfaceBase* s) { s->allowScreenshot = 0; },
    [](TessalyDisplaySurfaceBase*) {},
    [](TessalyDisplaySurfaceBase* s) { s->allowScreenshot = 0; },
    [](TessalyDisplaySurfaceBase* s) { ++s->allowScreenshot; },
    [](TessalyDisplaySurfaceBase* s)
    {
        ++s->allowScreenshot;
        s_FakePresents.fetch_add(1, std::memory_order_relaxed);
    },
    [](TessalyDisplaySurfaceBase*) {},
    [](TessalyDisplaySurfaceBase*) {},
};
} // namespace

TEST_F(DisplayManagerTest, PresentsOnAnotherThreadSurviveScreensComingAndGoing)
{
    RegisterDisplaySurfaceBackend(kRenderingAPIOpenGLES3, &s_FakeBackend);
    // The main display keeps its GL record; only the external ones are fake.
    std::atomic<bool> stop{false};
    std::thread renderThread(
        [&]
        {
            while (!stop.load())
                DisplayManager::Instance().present();
        });
    // Until the render thread has presented a good number of times alongside the changes.
    int connections = 0;
    for (int i = 0; i < 200 || s_FakePresents.load() < 100; ++i)
    {
        connections++;
        auto external = std::make_shared<ios::Screen>(ios::Size{16.0, 16.0}, 1.0);
        ios::Screen::Connect(external);
        int width = 0, height = 0;
        DisplayManagerGetRenderingResolution(external.get(), &width, &height);
        EXPECT_EQ(width, 16);
        ios::Screen::Disconnect(external);
    }
    stop = true;
    renderThread.join();
    RegisterDisplaySurfaceBackend(kRenderingAPIOpenGLES3, nullptr);
    EXPECT_EQ(DisplayManagerDisplayCount(), 1);
    EXPECT_GE(s_FakeRecordsMade.load(), connections);
    EXPECT_EQ(s_FakeRecordsReleased.load(), s_FakeRecordsMade.load());
}
