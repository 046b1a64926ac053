#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/AsymmetricFence.h"

namespace
{
// Both sides arrive, leave together, raise their own flag for the round, fence and look at the other's.
void RunSide(int rounds, std::atomic<int>& arrived, std::atomic<int>& own, const std::atomic<int>& other,
             std::vector<int>& saw, void (*fence)())
{
    for (int i = 0; i < rounds; ++i)
    {
        arrived.fetch_add(1);
        while (arrived.load(std::memory_order_relaxed) < 2 * (i + 1))
        {
        }
        own.store(i + 1, std::memory_order_relaxed);
        fence();
        saw[i] = other.load(std::memory_order_relaxed);
    }
}
} // namespace

// With the store and the load left unordered on either side, both can miss each other's flag, which the
// processor does now and then over tens of thousands of rounds.
TEST(AsymmetricFence, OfTwoSidesThatEachStoreThenLoadAtLeastOneSeesTheOther)
{
    constexpr int kRounds = 50000;
    std::atomic<int> arrived{0};
    std::atomic<int> lightFlag{0};
    std::atomic<int> heavyFlag{0};
    std::vector<int> lightSaw(kRounds);
    std::vector<int> heavySaw(kRounds);
    std::thread light([&] { RunSide(kRounds, arrived, lightFlag, heavyFlag, lightSaw, asymmetricfence::LightFence); });
    RunSide(kRounds, arrived, heavyFlag, lightFlag, heavySaw, asymmetricfence::HeavyFence);
    light.join();
    int missedEachOther = 0;
    for (int i = 0; i < kRounds; ++i)
        missedEachOther += (lightSaw[i] < i + 1 && heavySaw[i] < i + 1) ? 1 : 0;
    EXPECT_EQ(missedEachOther, 0);
}
