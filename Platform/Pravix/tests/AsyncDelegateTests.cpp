#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Thread.h"

namespace
{
using Square = pravix::Delegate<int32_t(int32_t)>;
using Callback = pravix::Delegate<void(pravix::AsyncResult*)>;

TEST(ManagedAsyncDelegates, BeginRunsOnARuntimeThreadAndEndReturnsTheResult)
{
    static std::atomic<pravix::Thread*> runner{nullptr};
    Square* square = Square::Create(
        [](int32_t v)
        {
            runner = pravix::CurrentThread();
            return v * v;
        });
    static std::atomic<int> callbacks{0};
    Callback* done = Callback::Create(
        [](pravix::AsyncResult* result)
        {
            EXPECT_TRUE(result->IsCompleted());
            callbacks++;
        });
    pravix::Object* state = pravix::Str("state");
    pravix::AsyncResult* result = square->BeginInvoke(7, done, state);
    EXPECT_EQ(state, result->GetAsyncState());
    EXPECT_EQ(49, square->EndInvoke(result));
    EXPECT_TRUE(result->IsCompleted());
    ASSERT_NE(nullptr, runner.load()) << "the call ran on a thread the runtime knows";
    EXPECT_NE(pravix::CurrentThread(), runner.load());
    while (callbacks.load() == 0)
        std::this_thread::yield();
    // Ending twice, or with another delegate's result, is refused.
    EXPECT_THROW(square->EndInvoke(result), pravix::InvalidOperationException*);
    Square* other = Square::Create([](int32_t v) { return v; });
    EXPECT_THROW(other->EndInvoke(square->BeginInvoke(1, nullptr, nullptr)), pravix::InvalidOperationException*);
    EXPECT_THROW(square->EndInvoke(nullptr), pravix::ArgumentNullException*);
}

TEST(ManagedAsyncDelegates, TheCallsExceptionIsRethrownByEnd)
{
    using Action = pravix::Delegate<void()>;
    Action* failing =
        Action::Create([] { pravix::Throw(pravix::NewObject<pravix::FormatException>(pravix::Str("bad"))); });
    pravix::AsyncResult* result = failing->BeginInvoke(nullptr, nullptr);
    result->Wait();
    EXPECT_TRUE(result->IsCompleted());
    try
    {
        failing->EndInvoke(result);
        FAIL() << "no exception";
    }
    catch (pravix::FormatException* exception)
    {
        EXPECT_EQ("bad", exception->GetMessage()->ToUTF8());
    }
}

TEST(ManagedAsyncDelegates, OnlyASingleTargetRunsAsynchronously)
{
    Square* a = Square::Create([](int32_t v) { return v; });
    Square* b = Square::Create([](int32_t v) { return -v; });
    EXPECT_THROW(Square::Combine(a, b)->BeginInvoke(1, nullptr, nullptr), pravix::ArgumentException*);
}
} // namespace
