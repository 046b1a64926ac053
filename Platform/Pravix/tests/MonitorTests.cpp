#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Monitor.h"
#include "Platform/Pravix/Thread.h"

namespace
{
TEST(Monitor, TheOwnerReentersAndOthersWaitUntilTheLastExit)
{
    pravix::Ref<pravix::Object> gate = pravix::New<pravix::Object>();
    std::atomic<bool> entered{false};
    pravix::Monitor::Enter(gate.Get());
    pravix::Monitor::Enter(gate.Get());
    std::thread other(
        [&]
        {
            pravix::Thread* attached = pravix::AttachThread();
            pravix::MonitorLock lock(gate.Get());
            entered = true;
            pravix::DetachThread(attached);
        });
    pravix::Monitor::Exit(gate.Get());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load()) << "one exit of two released the monitor";
    pravix::Monitor::Exit(gate.Get());
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST(Monitor, ALockScopeReleasesOnAnExceptionAndMisuseRaises)
{
    pravix::Ref<pravix::Object> gate = pravix::New<pravix::Object>();
    try
    {
        pravix::MonitorLock lock(gate.Get());
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    }
    catch (pravix::InvalidCastException*)
    {
    }
    EXPECT_THROW(pravix::Monitor::Exit(gate.Get()), pravix::InvalidOperationException*);
    EXPECT_THROW(pravix::Monitor::Enter(nullptr), pravix::ArgumentNullException*);

    std::atomic<bool> released{false};
    std::thread other(
        [&]
        {
            pravix::Thread* attached = pravix::AttachThread();
            pravix::Monitor::Enter(gate.Get());
            pravix::Monitor::Exit(gate.Get());
            released = true;
            pravix::DetachThread(attached);
        });
    other.join();
    EXPECT_TRUE(released.load());
}
} // namespace
