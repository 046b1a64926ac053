#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/Thread.h"

namespace heaptest
{
class Node : public pravix::Object
{
    PRAVIX_OBJECT(Node, pravix::Object)
public:
    Node() = default;
    pravix::Ref<Node> next;
    int64_t payload[2] = {};
};

std::atomic<int> g_Finalized{0};
std::atomic<int> g_FinalizedOffThread{0};

// Counts a finaliser run, and whether it ran on the collector's finaliser thread, named so both for the
// system and for the runtime.
void CountFinalization()
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    pravix::Thread* thread = pravix::CurrentThread();
    if (std::strcmp(name, "GC Finalizer") == 0 && thread != nullptr &&
        std::strcmp(thread->GetName(), "GC Finalizer") == 0)
        g_FinalizedOffThread++;
    g_Finalized++;
}

class Finalizable : public pravix::Object
{
    PRAVIX_OBJECT(Finalizable, pravix::Object)
public:
    Finalizable() = default;
    void Finalize() override { CountFinalization(); }
};

// The same with a reference field, so its instances come from the allocator of objects the collector scans.
class FinalizableWithReference : public pravix::Object
{
    PRAVIX_OBJECT(FinalizableWithReference, pravix::Object)
public:
    FinalizableWithReference() = default;
    void Finalize() override { CountFinalization(); }
    pravix::Ref<Node> held;
};

pravix::GCHandle g_LocalWeak = 0;

pravix::Routine HoldLocalAcrossYield()
{
    pravix::Ref<Node> local = pravix::New<Node>();
    local->payload[0] = 42;
    g_LocalWeak = pravix::NewHandle(local, pravix::HandleKind::kWeak);
    co_yield nullptr;
    co_yield local->payload[0] == 42 ? local.Get() : nullptr;
}

// Kept out of line so no pointer to the objects stays behind in the caller's frame.
__attribute__((noinline)) void AllocateShortLived(int count)
{
    for (int i = 0; i < count; i++)
    {
        Node* node = pravix::NewObject<Node>();
        node->payload[0] = i;
    }
}

__attribute__((noinline)) pravix::GCHandle AllocateBehindHandle(pravix::HandleKind kind)
{
    Node* node = pravix::NewObject<Node>();
    node->next = pravix::New<Node>();
    node->next->payload[1] = 7;
    return pravix::NewHandle(node, kind);
}

template <class T> __attribute__((noinline)) void AllocateFinalizable(int count)
{
    for (int i = 0; i < count; i++)
        pravix::NewObject<T>();
}

// Objects that become garbage with every byte past their header set.
__attribute__((noinline)) void AllocateDirtyGarbage(int count)
{
    for (int i = 0; i < count; i++)
    {
        Node* node = pravix::NewObject<Node>();
        node->next = node;
        node->payload[0] = -1;
        node->payload[1] = -1;
    }
}

// A chain of nodes held by a strong handle to its head.
__attribute__((noinline)) pravix::GCHandle AllocateChain(int count)
{
    pravix::Ref<Node> head;
    for (int i = 0; i < count; i++)
    {
        pravix::Ref<Node> node = pravix::New<Node>();
        node->payload[0] = i;
        node->next = head;
        head = node;
    }
    return pravix::NewHandle(head, pravix::HandleKind::kStrong);
}

__attribute__((noinline)) void ClobberStack()
{
    volatile char scratch[16384];
    std::memset(const_cast<char*>(scratch), 0, sizeof(scratch));
}

__attribute__((noinline)) pravix::GCHandle StartCoroutine()
{
    pravix::Routine routine = HoldLocalAcrossYield();
    EXPECT_TRUE(routine->MoveNext());
    return pravix::NewHandle(routine.Get(), pravix::HandleKind::kStrong);
}
} // namespace heaptest

PRAVIX_DEFINE_CLASS(heaptest::Node, pravix::Object, "PravixTests.dll", "HeapTest", "Node")
{
    c.Field("next", &heaptest::Node::next);
}

PRAVIX_DEFINE_CLASS(heaptest::Finalizable, pravix::Object, "PravixTests.dll", "HeapTest", "Finalizable") {}

PRAVIX_DEFINE_CLASS(heaptest::FinalizableWithReference, pravix::Object, "PravixTests.dll", "HeapTest",
                    "FinalizableWithReference")
{
    c.Field("held", &heaptest::FinalizableWithReference::held);
}

namespace
{
TEST(ManagedHeap, AMillionShortLivedObjectsAreReclaimed)
{
    heaptest::AllocateShortLived(100000);
    pravix::CollectGarbage();
    const size_t warmHeap = pravix::HeapSize();
    // 10^6 objects of 48 bytes are 48 MB: the heap must stay far below that.
    heaptest::AllocateShortLived(1000000);
    EXPECT_LT(pravix::HeapSize(), warmHeap + 24u * 1024 * 1024);
}

// A managed static, made while the program loads, before the runtime's start: its allocation starts the
// collector, as a program's managed settings do.
const pravix::Ref<pravix::String> g_MadeWhileLoading = pravix::Str("made while loading");

// A process held to fewer processors than the machine has marks with no more threads than it may run on:
// the collecting thread and a marker thread for each other processor, however early the collector started.
TEST(ManagedHeap, TheCollectorMarksWithAThreadForEachProcessorTheProcessMayRunOn)
{
    if (std::getenv("GC_MARKERS") != nullptr)
        GTEST_SKIP() << "GC_MARKERS sets the count";
    cpu_set_t usable;
    CPU_ZERO(&usable);
    ASSERT_EQ(sched_getaffinity(0, sizeof(usable), &usable), 0);
    heaptest::AllocateShortLived(100000);
    pravix::CollectGarbage();
    int markers = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        markers += name.rfind("GC-marker", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(markers, CPU_COUNT(&usable) - 1);
    EXPECT_EQ(g_MadeWhileLoading->ToUTF8(), "made while loading");
}

TEST(ManagedHeap, HandlesKeepTheirTargetsAndWhatTheyReference)
{
    const pravix::HandleKind kinds[] = {pravix::HandleKind::kStrong, pravix::HandleKind::kPinned};
    for (pravix::HandleKind kind : kinds)
    {
        const pravix::GCHandle handle = heaptest::AllocateBehindHandle(kind);
        heaptest::AllocateShortLived(200000);
        heaptest::ClobberStack();
        pravix::CollectGarbage();
        auto* node = static_cast<heaptest::Node*>(pravix::HandleTarget(handle));
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(7, node->next->payload[1]);
        pravix::FreeHandle(handle);
        EXPECT_EQ(nullptr, pravix::HandleTarget(handle));
        pravix::FreeHandle(handle);
    }
}

TEST(ManagedHeap, WeakHandlesClearWhenTheTargetIsCollected)
{
    // The collector is conservative: a stray word may keep one object, never all of them.
    pravix::GCHandle handles[64];
    for (pravix::GCHandle& handle : handles)
        handle = heaptest::AllocateBehindHandle(pravix::HandleKind::kWeak);
    heaptest::ClobberStack();
    pravix::CollectGarbage();
    int cleared = 0;
    for (pravix::GCHandle handle : handles)
    {
        cleared += pravix::HandleTarget(handle) == nullptr ? 1 : 0;
        pravix::FreeHandle(handle);
    }
    EXPECT_GT(cleared, 32);
    EXPECT_EQ(nullptr, pravix::HandleTarget(0));
}

TEST(ManagedHeap, ASuspendedCoroutineKeepsItsLocalsAlive)
{
    const pravix::GCHandle routine = heaptest::StartCoroutine();
    heaptest::AllocateShortLived(200000);
    heaptest::ClobberStack();
    pravix::CollectGarbage();
    EXPECT_NE(nullptr, pravix::HandleTarget(heaptest::g_LocalWeak));

    auto* enumerator = static_cast<pravix::Enumerator*>(pravix::HandleTarget(routine));
    ASSERT_TRUE(enumerator->MoveNext());
    EXPECT_NE(nullptr, enumerator->GetCurrent());
    EXPECT_FALSE(enumerator->MoveNext());
    pravix::FreeHandle(routine);
    pravix::FreeHandle(heaptest::g_LocalWeak);
}

// A thread that never attached holds a chain of objects only on its own stack while another thread
// collects: the collector must know the thread to scan that stack.
TEST(ManagedHeap, AThreadThatNeverAttachedKeepsWhatItsStackHolds)
{
    constexpr int kChain = 64;
    std::mutex mutex;
    std::condition_variable wake;
    int stage = 0;
    int alive = 0;
    int walked = 0;
    std::thread worker(
        [&]
        {
            pravix::Ref<heaptest::Node> head;
            pravix::GCHandle weak[kChain];
            for (int i = 0; i < kChain; i++)
            {
                pravix::Ref<heaptest::Node> node = pravix::New<heaptest::Node>();
                node->payload[0] = i;
                node->next = head;
                head = node;
                weak[i] = pravix::NewHandle(node, pravix::HandleKind::kWeak);
            }
            std::unique_lock<std::mutex> lock(mutex);
            stage = 1;
            wake.notify_all();
            wake.wait(lock, [&] { return stage == 2; });
            for (pravix::GCHandle handle : weak)
            {
                alive += pravix::HandleTarget(handle) != nullptr ? 1 : 0;
                pravix::FreeHandle(handle);
            }
            for (heaptest::Node* node = head; node != nullptr; node = node->next)
                walked += node->payload[0] == kChain - 1 - walked ? 1 : 0;
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stage == 1; });
    }
    heaptest::AllocateShortLived(200000);
    pravix::CollectGarbage();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stage = 2;
        wake.notify_all();
    }
    worker.join();
    EXPECT_EQ(alive, kChain);
    EXPECT_EQ(walked, kChain);
}

// Threads allocating at once, through collections they cause and one they ask for, keep every object their
// stacks reach. Under ThreadSanitizer the collection used to wait for threads it could not stop until it
// aborted ("Signals delivery fails constantly").
TEST(ManagedHeap, ThreadsAllocatingTogetherThroughCollectionsKeepWhatTheyHold)
{
    constexpr int kThreads = 8;
    constexpr int kChain = 500;
    std::atomic<int> intact{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back(
            [&intact, t]
            {
                pravix::Thread* attached = pravix::AttachThread();
                pravix::Ref<heaptest::Node> head;
                for (int i = 0; i < kChain; i++)
                {
                    pravix::Ref<heaptest::Node> node = pravix::New<heaptest::Node>();
                    node->payload[0] = i;
                    node->next = head;
                    head = node;
                    heaptest::AllocateShortLived(400);
                    if (t == 0 && i % 100 == 0)
                        pravix::CollectGarbage();
                }
                int walked = 0;
                for (heaptest::Node* node = head; node != nullptr; node = node->next)
                    walked += node->payload[0] == kChain - 1 - walked ? 1 : 0;
                intact += walked == kChain ? 1 : 0;
                pravix::DetachThread(attached);
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(intact.load(), kThreads);
}

TEST(ManagedHeap, FinalizersRunOnTheFinalizerThread)
{
    void (*const allocators[])(int) = {&heaptest::AllocateFinalizable<heaptest::Finalizable>,
                                       &heaptest::AllocateFinalizable<heaptest::FinalizableWithReference>};
    for (auto allocate : allocators)
    {
        heaptest::g_Finalized = 0;
        heaptest::g_FinalizedOffThread = 0;
        allocate(1000);
        heaptest::ClobberStack();
        pravix::CollectGarbage();
        pravix::WaitForPendingFinalizers();
        EXPECT_GT(heaptest::g_Finalized.load(), 500);
        EXPECT_EQ(heaptest::g_Finalized.load(), heaptest::g_FinalizedOffThread.load());
    }
}

// The memory of collected objects comes back to new ones with their fields zero, in every size the main
// thread's small objects come in.
TEST(ManagedHeap, ObjectsMadeInCollectedMemoryStartZero)
{
    heaptest::AllocateDirtyGarbage(200000);
    heaptest::ClobberStack();
    pravix::CollectGarbage();
    int dirty = 0;
    for (int i = 0; i < 200000; i++)
    {
        heaptest::Node* node = pravix::NewObject<heaptest::Node>();
        dirty += node->next != nullptr || node->payload[0] != 0 || node->payload[1] != 0 ? 1 : 0;
    }
    EXPECT_EQ(0, dirty);
    for (int32_t length = 0; length < 40; length++)
    {
        auto* array = pravix::Array<pravix::Ref<heaptest::Node>>::New(length);
        int32_t set = 0;
        for (int32_t i = 0; i < length; i++)
            set += array->Data()[i] != nullptr ? 1 : 0;
        EXPECT_EQ(0, set) << length;
    }
}

// Objects made on the main thread and on another one, each side's chain kept through collections in
// between, are distinct objects: memory the main thread holds ready for its next objects is never handed to
// another thread by the collector.
TEST(ManagedHeap, TheMainThreadsAndAnotherThreadsObjectsNeverShareMemory)
{
    constexpr int kChain = 3000;
    pravix::NewObject<heaptest::Node>();
    heaptest::AllocateShortLived(200000);
    heaptest::ClobberStack();
    pravix::CollectGarbage();
    pravix::GCHandle other = 0;
    std::thread worker(
        [&other]
        {
            pravix::Thread* attached = pravix::AttachThread();
            other = heaptest::AllocateChain(kChain);
            pravix::DetachThread(attached);
        });
    const pravix::GCHandle mine = heaptest::AllocateChain(kChain);
    worker.join();
    std::vector<const void*> seen;
    bool intact = true;
    for (pravix::GCHandle handle : {mine, other})
    {
        int at = kChain - 1;
        for (auto* node = static_cast<heaptest::Node*>(pravix::HandleTarget(handle)); node != nullptr;
             node = node->next, at--)
        {
            intact = intact && node->payload[0] == at;
            seen.push_back(node);
        }
        intact = intact && at == -1;
        pravix::FreeHandle(handle);
    }
    EXPECT_TRUE(intact);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen.end(), std::adjacent_find(seen.begin(), seen.end()));
}
} // namespace
