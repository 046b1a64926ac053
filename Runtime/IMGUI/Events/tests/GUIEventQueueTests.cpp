#include <cstring>

#include <gtest/gtest.h>

#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/IMGUI/Events/GUIEventQueue.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"

namespace
{
TEST(GUIEventQueueTest, PopsOldestFirstAndClears)
{
    GUIEventQueue queue;
    InputEvent out(3);
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.type, kEventIgnore);
    EXPECT_EQ(out.displayIndex, 3);

    for (int32_t type : {kEventMouseDown, kEventKeyDown, kEventMouseUp})
    {
        InputEvent event;
        event.type = type;
        queue.Push(event);
    }
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.type, kEventMouseDown);
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.type, kEventKeyDown);
    EXPECT_EQ(queue.Size(), 1u);

    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.type, kEventKeyDown);
}

TEST(GUIEventQueueTest, EveryCopyOwnsItsCommandName)
{
    InputEvent event;
    event.type = kEventExecuteCommand;
    event.SetCommandName("Copy");
    GUIEventQueue queue;
    queue.Push(event);
    event.SetCommandName("Paste");

    InputEvent out;
    out.SetCommandName("SelectAll");
    ASSERT_TRUE(queue.Pop(out));
    ASSERT_NE(out.GetCommandName(), nullptr);
    EXPECT_STREQ(out.GetCommandName(), "Copy");
    EXPECT_STREQ(event.GetCommandName(), "Paste");

    InputEvent plain;
    out = plain;
    EXPECT_EQ(out.GetCommandName(), nullptr);
    InputEvent copy(event);
    EXPECT_NE(copy.GetCommandName(), event.GetCommandName());
    EXPECT_STREQ(copy.GetCommandName(), "Paste");
}
} // namespace

extern const ModuleRegistration TESSALY_MODULE_RECORD(tessaly_imgui_events);

namespace
{
TEST(GUIEventQueueTest, TheModuleMakesItsEventsThePlayerLoopsServiceAndEmptiesThemAtCleanup)
{
    GUIEventQueue& queue = GetGUIEventProcessor().GetQueue();
    ASSERT_EQ(GetImmediateModeGUIService(), nullptr);
    TESSALY_MODULE_RECORD(tessaly_imgui_events).registerModule();
    ASSERT_EQ(GetImmediateModeGUIService(), &GetGUIEventProcessor());
    queue.Push(InputEvent());
    queue.Push(InputEvent());
    GetImmediateModeGUIService()->ClearEventQueue();
    EXPECT_EQ(queue.Size(), 0u);

    queue.Push(InputEvent());
    TESSALY_MODULE_RECORD(tessaly_imgui_events).cleanupModule();
    EXPECT_EQ(GetImmediateModeGUIService(), nullptr);
    EXPECT_EQ(queue.Size(), 0u);
}
} // namespace
