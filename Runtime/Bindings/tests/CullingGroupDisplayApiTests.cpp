#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/Bindings/DisplayBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Core/Modules/IDisplaySizes.h"
#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/CullingGroup.h"
#include "managed/engine/Display.h"

namespace
{
using ManagedCullingGroup = TessalyEngine::CullingGroup;
using TessalyEngine::Display;

constexpr const char* kNotDisposed =
    "Culling group was not disposed. You have to call Dispose explicitly from the main "
    "thread. This will likely result in a crash.";

// The managed runtime's own message is not fixed: only the class is checked.
bool RaisesNullReference(const std::function<void()>& call)
{
    return ManagedOutcome(
               [&]
               {
                   call();
                   return std::string();
               })
               .rfind("NullReferenceException:", 0) == 0;
}

bool Listed(const CullingGroup* group)
{
    for (const CullingGroup* listed : CullingGroup::GetList())
        if (listed == group)
            return true;
    return false;
}

class CullingGroupApi : public EngineApiTest
{
protected:
    ManagedCullingGroup* NewGroup(CullingGroup*& record)
    {
        record = new CullingGroup(kInvalidManagedGCHandle, kInvalidManagedGCHandle);
        ManagedCullingGroup* group = pravix::New<ManagedCullingGroup>();
        group->nativePtr = reinterpret_cast<intptr_t>(record);
        return group;
    }
};
} // namespace

TEST_F(CullingGroupApi, DisposingTwiceOrFinalizingAfterwardsReportsNothing)
{
    LogCapture log;
    CullingGroup* record = nullptr;
    ManagedCullingGroup* group = NewGroup(record);
    ASSERT_TRUE(Listed(record));
    group->Dispose();
    EXPECT_EQ(group->nativePtr, 0);
    EXPECT_FALSE(Listed(record));
    group->Dispose();
    group->Finalize();
    EXPECT_TRUE(log.Entries().empty());
}

// The finaliser reports at once on its own thread; the record is destroyed only when the main thread
// next culls, never under the finaliser.
TEST_F(CullingGroupApi, AnUndisposedGroupIsReportedAndFreedOnTheMainThread)
{
    ExpectLoggedLine("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This "
                     "will likely result in a crash.");
    LogCapture log;
    CullingGroup* record = nullptr;
    ManagedCullingGroup* group = NewGroup(record);
    std::thread([group] { group->Finalize(); }).join();
    EXPECT_EQ(log.Count(kNotDisposed), 1);
    EXPECT_EQ(group->nativePtr, 0);
    EXPECT_TRUE(Listed(record));
    CullingGroup::DestroyFinalizedGroups();
    EXPECT_FALSE(Listed(record));
    group->Finalize();
    EXPECT_EQ(log.Count(kNotDisposed), 1);
}

TEST_F(CullingGroupApi, SendEventsForwardsEachRecordUntilTheHandlerLeaves)
{
    ManagedCullingGroup* group = pravix::New<ManagedCullingGroup>();
    const TessalyEngine::CullingGroupEvent records[3] = {{4, 0, 0x80}, {9, 0x80, 0x01}, {11, 0, 0x81}};
    const intptr_t address = reinterpret_cast<intptr_t>(records);
    // Without a subscriber, or with no records, the memory is never read: here it is not there.
    ManagedCullingGroup::SendEvents(group, 0, 3);

    std::vector<std::pair<int32_t, int32_t>> seen;
    auto* sink = &seen;
    group->onStateChanged = ManagedCullingGroup::StateChanged::Create([sink](TessalyEngine::CullingGroupEvent e)
                                                                      { sink->emplace_back(e.index, e.currentState); });
    ManagedCullingGroup::SendEvents(group, 0, 0);
    EXPECT_TRUE(seen.empty());
    ManagedCullingGroup::SendEvents(group, address, 3);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 0x80}, {9, 0x01}, {11, 0x81}}));

    // A handler that unsubscribes itself ends the batch without an exception.
    seen.clear();
    group->onStateChanged = ManagedCullingGroup::StateChanged::Create(
        [sink, group](TessalyEngine::CullingGroupEvent e)
        {
            sink->emplace_back(e.index, e.currentState);
            group->onStateChanged = nullptr;
        });
    EXPECT_EQ("", ManagedOutcome(
                      [&]
                      {
                          ManagedCullingGroup::SendEvents(group, address, 3);
                          return std::string();
                      }));
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 0x80}}));
    EXPECT_TRUE(RaisesNullReference([&] { ManagedCullingGroup::SendEvents(nullptr, address, 3); }));
}

namespace
{
// Screens by handle, as the shell's display manager answers them.
class FakeDisplaySizes : public IDisplaySizes
{
public:
    void GetSystemSize(const void* display, int32_t& width, int32_t& height) override
    {
        Answer(display, 1, width, height);
    }
    void GetRenderingSize(const void* display, int32_t& width, int32_t& height) override
    {
        Answer(display, 2, width, height);
    }

    std::map<intptr_t, std::pair<int32_t, int32_t>> screens;

private:
    void Answer(const void* display, int32_t divisor, int32_t& width, int32_t& height)
    {
        const auto found = screens.find(reinterpret_cast<intptr_t>(display));
        width = found != screens.end() ? found->second.first / divisor : 0;
        height = found != screens.end() ? found->second.second / divisor : 0;
    }
};

class DisplayApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        SetDisplaySizes(nullptr);
        EngineApiTest::TearDown();
    }
};

// The body of the test below, in a process of its own.
void PlaceholderHoldsUntilTheShellReportsItsScreens()
{
    ASSERT_EQ(Display::GetDisplays()->Length(), 1);
    Display* placeholder = Display::GetMainDisplay();
    EXPECT_EQ((*Display::GetDisplays())[0].Get(), placeholder);
    EXPECT_EQ(placeholder->nativeDisplay, 0);
    EXPECT_EQ(placeholder->GetSystemWidth(), 0);
    EXPECT_EQ(placeholder->GetRenderingHeight(), 0);

    FakeDisplaySizes sizes;
    sizes.screens[0x1000] = {2048, 1536};
    sizes.screens[0x2000] = {1920, 1080};
    SetDisplaySizes(&sizes);
    EXPECT_EQ(placeholder->GetSystemWidth(), 0);

    // An empty report changes neither the list nor the main display.
    Display::RecreateDisplayList(pravix::Array<intptr_t>::New(0));
    EXPECT_EQ(Display::GetDisplays()->Length(), 1);
    EXPECT_EQ(Display::GetMainDisplay(), placeholder);
    EXPECT_TRUE(RaisesNullReference([] { Display::RecreateDisplayList(nullptr); }));

    pravix::Array<intptr_t>* handles = pravix::Array<intptr_t>::New(2);
    (*handles)[0] = 0x2000;
    (*handles)[1] = 0x1000;
    Display::RecreateDisplayList(handles);
    Display::DisplayArray* displays = Display::GetDisplays();
    ASSERT_EQ(displays->Length(), 2);
    EXPECT_EQ(Display::GetMainDisplay(), (*displays)[0].Get());
    EXPECT_EQ((*displays)[0]->GetSystemWidth(), 1920);
    EXPECT_EQ((*displays)[0]->GetSystemHeight(), 1080);
    EXPECT_EQ((*displays)[1]->GetRenderingWidth(), 1024);
    EXPECT_EQ((*displays)[1]->GetRenderingHeight(), 768);

    int fired = 0;
    int* count = &fired;
    auto* handler = Display::DisplaysUpdatedDelegate::Create([count] { ++*count; });
    Display::FireDisplaysUpdated();
    Display::AddDisplaysUpdated(handler);
    // The player loop's step reaches it by name.
    FireManagedDisplaysUpdated();
    Display::RemoveDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 1);

    const TessalyEngine::Vector3 relative = Display::RelativeMouseAt(TessalyEngine::Vector3(12.7f, 30.2f, 5.0f));
    EXPECT_EQ(relative.x, 0.0f);
    EXPECT_EQ(relative.y, 0.0f);
    EXPECT_EQ(relative.z, 0.0f);
}
} // namespace

// The display list is the process's and is made on first use, so only a process of its own still shows
// the placeholder, which holds until the first report.
TEST_F(DisplayApi, ThePlaceholderHoldsUntilTheShellReportsItsScreens)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PlaceholderHoldsUntilTheShellReportsItsScreens();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
