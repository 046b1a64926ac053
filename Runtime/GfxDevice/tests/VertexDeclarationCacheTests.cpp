#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/VertexDeclarationCache.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
struct CountedDeclaration : VertexDeclaration
{
    explicit CountedDeclaration(const VertexDeclarationKey& k) : key(k) {}
    VertexDeclarationKey key;
};

class CountingCache : public VertexDeclarationCache
{
public:
    ~CountingCache() override { ReleaseAllDeclarations(); }

    std::atomic<int> created{0};
    std::map<const VertexDeclaration*, int> destroyed;
    // Called inside creation, under the cache mutex.
    std::function<void()> whileCreating;
    // Layouts whose creation fails.
    uint8_t failingFormat = 0xFF;

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexDeclarationKey& key) override
    {
        ++created;
        if (whileCreating)
            whileCreating();
        if (key.channels[0].format == failingFormat)
            return nullptr;
        return new CountedDeclaration(key);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override
    {
        ++destroyed[declaration];
        delete declaration;
    }
};

VertexDeclarationKey Layout(uint8_t positionDimension, uint8_t format = 0)
{
    VertexDeclarationKey key{};
    key.channels[kVertexChannelPosition] = ChannelInfo{0, 0, format, positionDimension};
    key.channels[kVertexChannelTexCoord0] = ChannelInfo{0, 12, 0, 2};
    return key;
}
} // namespace

TEST(VertexDeclarationCacheTest, ThreadsAskingForOneNewLayoutShareOneDeclaration)
{
    constexpr int kThreads = 8;
    CountingCache cache;
    // Creation dawdles so that the other threads arrive while it runs.
    cache.whileCreating = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    std::atomic<int> ready{0};
    std::vector<VertexDeclaration*> results(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&, i]
            {
                ++ready;
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                results[size_t(i)] = cache.GetVertexDeclaration(Layout(3));
            });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(cache.created.load(), 1);
    ASSERT_NE(results[0], nullptr);
    for (VertexDeclaration* result : results)
        EXPECT_EQ(result, results[0]);
    EXPECT_EQ(cache.PendingCount(), 1u);
}

TEST(VertexDeclarationCacheTest, MergedLayoutsAreFoundWithoutTheLock)
{
    CountingCache cache;
    VertexDeclaration* known = cache.GetVertexDeclaration(Layout(3));
    cache.MergePendingDeclarations();
    EXPECT_EQ(cache.PendingCount(), 0u);
    EXPECT_EQ(cache.StableCount(), 1u);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    EXPECT_EQ(cache.GetVertexDeclaration(Layout(3)), known);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);

    // A creation on another thread holds the mutex until the known layout has been looked up here; a
    // look-up that took the mutex would wait out the time limit.
    std::atomic<bool> lookedUp{false};
    std::atomic<bool> timedOut{false};
    std::atomic<bool> creating{false};
    cache.whileCreating = [&]
    {
        creating = true;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!lookedUp.load())
        {
            if (std::chrono::steady_clock::now() > limit)
            {
                timedOut = true;
                return;
            }
            std::this_thread::yield();
        }
    };
    std::thread creator([&] { cache.GetVertexDeclaration(Layout(4)); });
    while (!creating.load())
        std::this_thread::yield();
    EXPECT_EQ(cache.GetVertexDeclaration(Layout(3)), known);
    lookedUp = true;
    creator.join();
    EXPECT_FALSE(timedOut.load());
    EXPECT_EQ(cache.created.load(), 2);
}

TEST(VertexDeclarationCacheTest, LayoutsDifferingInOneByteGetTheirOwnDeclarations)
{
    CountingCache cache;
    VertexDeclaration* three = cache.GetVertexDeclaration(Layout(3));
    VertexDeclaration* four = cache.GetVertexDeclaration(Layout(4));
    EXPECT_NE(three, four);
    EXPECT_EQ(cache.GetVertexDeclaration(Layout(3)), three);
    EXPECT_EQ(static_cast<CountedDeclaration*>(four)->key, Layout(4));

    // A failed creation is remembered, not retried.
    cache.failingFormat = 1;
    EXPECT_EQ(cache.GetVertexDeclaration(Layout(3, 1)), nullptr);
    EXPECT_EQ(cache.GetVertexDeclaration(Layout(3, 1)), nullptr);
    EXPECT_EQ(cache.created.load(), 3);
}

TEST(VertexDeclarationCacheTest, ReleaseDestroysEveryDeclarationOnceFromBothMaps)
{
    CountingCache cache;
    VertexDeclaration* stable = cache.GetVertexDeclaration(Layout(2));
    cache.MergePendingDeclarations();
    VertexDeclaration* pending = cache.GetVertexDeclaration(Layout(3));
    cache.failingFormat = 1;
    cache.GetVertexDeclaration(Layout(3, 1));
    cache.ReleaseAllDeclarations();

    EXPECT_EQ(cache.StableCount() + cache.PendingCount(), 0u);
    EXPECT_EQ(cache.destroyed.size(), 3u); // the failed layout's null too
    EXPECT_EQ(cache.destroyed[stable], 1);
    EXPECT_EQ(cache.destroyed[pending], 1);
    EXPECT_EQ(cache.destroyed[nullptr], 1);
}
