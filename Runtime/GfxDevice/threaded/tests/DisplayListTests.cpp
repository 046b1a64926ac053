#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/tests/RecordingDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using Calls = std::vector<std::string>;

class DisplayListTest : public testing::Test
{
protected:
    void SetUp() override { TestGfxDevice::Calls().clear(); }

    // Runs the step on a thread of its own so that a deadlock fails the test instead of hanging it.
    template <class Step> void Run(Step step)
    {
        auto done = std::async(std::launch::async,
                               [&]
                               {
                                   GfxDeviceClient client(new RecordingDevice());
                                   step(client);
                                   client.FinishRendering();
                               });
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
        {
            PrintToConsole("a display-list step did not finish\n");
            std::_Exit(1);
        }
        done.get();
        calls = TestGfxDevice::Calls();
        if (!calls.empty() && calls.back() == "Finish")
            calls.pop_back();
    }
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    Calls calls;
};

uint32_t LastWord(const ThreadedDisplayList& list)
{
    uint32_t word = 0;
    std::memcpy(&word, list.Bytes().data() + list.Bytes().size() - 4, 4);
    return word;
}
} // namespace

TEST_F(DisplayListTest, ACaptureRunsOnceAtItsEndAndReplaysAsOftenAsCalled)
{
    Run(
        [](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetForceCullMode(2);
            client.BlendBarrier();
            client.FinishRendering(); // refused, it would wait for commands the worker cannot see yet
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(LastWord(*list), static_cast<uint32_t>(WorkerCommand::EndDisplayList));
            client.SetForceCullMode(5);
            list->Replay(client, nullptr);
            list->Replay(client, nullptr);
            // The queued calls keep the list alive after the owner let it go.
            list->Release();
        });
    EXPECT_EQ(calls, (Calls{"ForceCull 2", "BlendBarrier", "ForceCull 5", "ForceCull 2", "BlendBarrier", "ForceCull 2",
                            "BlendBarrier"}));
}

TEST_F(DisplayListTest, ACaptureThatChangesResourcesRunsOnceAndIsNotKept)
{
    Run(
        [](GfxDeviceClient& client)
        {
            const uint8_t data[3] = {1, 2, 3};
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetComputeBufferData(7, data, 3);
            ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(&client);
            EXPECT_FALSE(client.EndDisplayListCapture(list));
            EXPECT_EQ(list, nullptr);
        });
    EXPECT_EQ(calls, (Calls{"ComputeData 7 " + std::to_string(RecordingDevice::Checksum("\1\2\3", 3))}));
}

TEST_F(DisplayListTest, BlocksAboveHalfTheRingAreInlineInTheList)
{
    const std::vector<uint8_t> data((4u << 20) + 1, 9);
    Run(
        [&](GfxDeviceClient& client)
        {
            GfxBuffer* buffer = client.CreateVertexBuffer();
            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.UpdateBufferData(buffer, 0, 0, static_cast<int64_t>(data.size()), data.data(), 0);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            EXPECT_GT(list->Bytes().size(), data.size());
            list->Replay(client, nullptr);
            list->Release();
            client.DeleteBuffer(buffer);
        });
    EXPECT_EQ(Count("Data " + std::to_string(RecordingDevice::Checksum(data.data(), data.size()))), 2);
}

TEST_F(DisplayListTest, WaitsASecondBeginAndDeepNestingAreRefused)
{
    LogCapture log;
    Run(
        [](GfxDeviceClient& client)
        {
            ASSERT_TRUE(client.BeginDisplayListCapture());
            EXPECT_FALSE(client.BeginDisplayListCapture());
            uint8_t pixel[4];
            EXPECT_FALSE(client.ReadbackPixels(0, 0, 1, 1, pixel));
            client.WaitOnCPUFence(client.InsertCPUFence());
            client.PresentFrame();
            client.SetForceCullMode(1);
            ThreadedDisplayList* lists[5] = {};
            ASSERT_TRUE(client.EndDisplayListCapture(lists[0]));
            // Each list calls the one before: four levels are what the render thread replays.
            for (int i = 1; i < 5; ++i)
            {
                ASSERT_TRUE(client.BeginDisplayListCapture());
                lists[i - 1]->Replay(client, nullptr);
                ASSERT_TRUE(client.EndDisplayListCapture(lists[i]));
            }
            EXPECT_EQ(lists[3]->Nesting(), 4);
            EXPECT_EQ(lists[4]->Nesting(), 1);
            lists[3]->Replay(client, nullptr);
            for (ThreadedDisplayList* list : lists)
                list->Release();
        });
    EXPECT_EQ(log.Count("A display list is captured already"), 1);
    EXPECT_EQ(log.Count("cannot be captured into a display list"), 3);
    EXPECT_EQ(log.Count("Display lists nest at most 4 deep"), 1);
    // Once at each capture's end, plus the replay of the four-level list.
    EXPECT_EQ(Count("ForceCull 1"), 5);
}
