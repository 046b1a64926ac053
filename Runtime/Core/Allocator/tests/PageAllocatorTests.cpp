#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Testing/LogCapture.h"

namespace pageallocatortests
{
BaseAllocator* AllocatorOf(MemLabel label)
{
    return AllocatorRegistryInstance().GetAllocator(label);
}
} // namespace pageallocatortests

TEST(MemoryPoolPageAllocator, BudgetEndsAtTheMaximumPageCount)
{
    LogCapture log;
    BaseAllocator* allocator = pageallocatortests::AllocatorOf(kMemDefault);
    // Not on the heap: under the debug allocator the object would count among the pages' blocks.
    std::optional<PageAllocator> pages;
    const int before = allocator->GetAllocationCount();
    pages.emplace("Test", kMemDefault);
    for (uint32_t i = 0; i < PageAllocator::kMaxPages; i++)
    {
        void* page = pages->AllocatePage(16);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(page) % 128, 0u);
    }
    EXPECT_EQ(allocator->GetAllocationCount(), before + static_cast<int>(PageAllocator::kMaxPages));
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(pages->AllocatePage(16), nullptr);
    EXPECT_EQ(log.Count("Test Page Allocator out of memory. Maximum allowed memory: "), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(pages->GetPageCount(), PageAllocator::kMaxPages);

    // Counted from here on: under the debug allocator the captured message is a block of the same
    // allocator as the pages.
    const int full = allocator->GetAllocationCount();
    pages->FreeAllPages();
    EXPECT_EQ(pages->GetPageCount(), 0u);
    EXPECT_EQ(allocator->GetAllocationCount(), full - static_cast<int>(PageAllocator::kMaxPages));
    EXPECT_NE(pages->AllocatePage(16), nullptr) << "a freed allocator starts a new budget";
    pages.reset();
    EXPECT_EQ(allocator->GetAllocationCount(), full - static_cast<int>(PageAllocator::kMaxPages))
        << "destruction frees the pages";
}

TEST(MemoryPoolPageAllocator, ConcurrentRequestsTakeDistinctPages)
{
    PageAllocator pages("Jobs", kMemDefault);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 256;
    std::vector<std::vector<void*>> obtained(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back(
            [&pages, &obtained, t]
            {
                for (int i = 0; i < kPerThread; i++)
                    obtained[t].push_back(pages.AllocatePage(64));
            });
    for (std::thread& thread : threads)
        thread.join();
    std::set<void*> distinct;
    for (const std::vector<void*>& list : obtained)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), size_t(kThreads * kPerThread));
    EXPECT_EQ(pages.GetPageCount(), uint32_t(kThreads * kPerThread));
}

// An owner that refills its pages every frame: the nominal pages stay for the next requests of at most
// that size, larger ones go back at once, and destruction frees the kept ones too. The pages are
// compared in plain arrays: under the debug allocator a container's nodes would count among the pages.
TEST(MemoryPoolPageAllocator, RecycledPagesServeTheNextNominalRequests)
{
    using Pages = std::array<void*, 3>;
    const auto sorted = [](Pages pages)
    {
        std::sort(pages.begin(), pages.end());
        return pages;
    };
    BaseAllocator* allocator = pageallocatortests::AllocatorOf(kMemDefault);
    const int before = allocator->GetAllocationCount();
    std::optional<PageAllocator> pages;
    pages.emplace("Frame", kMemDefault);
    const size_t nominal = PageAllocator::kNominalPageSize;
    const Pages first = sorted({pages->AllocatePage(16), pages->AllocatePage(nominal), pages->AllocatePage(nominal)});
    ASSERT_NE(pages->AllocatePage(2 * nominal), nullptr);
    ASSERT_TRUE(first[0] != nullptr && first[0] != first[1] && first[1] != first[2]);
    EXPECT_EQ(allocator->GetAllocationCount(), before + 4);

    pages->RecycleAllPages();
    EXPECT_EQ(pages->GetPageCount(), 0u);
    EXPECT_EQ(allocator->GetAllocationCount(), before + 3) << "the larger page is freed";
    EXPECT_EQ(sorted({pages->AllocatePage(nominal), pages->AllocatePage(64), pages->AllocatePage(nominal)}), first);
    EXPECT_EQ(allocator->GetAllocationCount(), before + 3);
    void* larger = pages->AllocatePage(2 * nominal);
    EXPECT_EQ(std::find(first.begin(), first.end(), larger), first.end());
    EXPECT_EQ(allocator->GetAllocationCount(), before + 4);

    // Kept pages no request took survive the next recycle.
    pages->RecycleAllPages();
    pages->AllocatePage(nominal);
    pages->RecycleAllPages();
    EXPECT_EQ(allocator->GetAllocationCount(), before + 3);
    EXPECT_EQ(sorted({pages->AllocatePage(nominal), pages->AllocatePage(nominal), pages->AllocatePage(nominal)}),
              first);
    pages->RecycleAllPages();
    pages.reset();
    EXPECT_EQ(allocator->GetAllocationCount(), before) << "destruction frees the kept pages";
}

TEST(MemoryPoolPageBumpAllocator, CutsEightByteStepsAndStartsPagesAsNeeded)
{
    PageAllocator pages("Bump", kMemDefault);
    PageBumpAllocator bump(pages);
    EXPECT_EQ(pages.GetPageCount(), 1u);

    char* a = static_cast<char*>(bump.Allocate(1));
    char* b = static_cast<char*>(bump.Allocate(13));
    char* c = static_cast<char*>(bump.Allocate(8));
    EXPECT_EQ(b, a + 8);
    EXPECT_EQ(c, b + 16);

    // 40 KiB does not fit the 32 KiB page: it gets a page of its own size.
    char* big = static_cast<char*>(bump.Allocate(40 * 1024));
    EXPECT_EQ(pages.GetPageCount(), 2u);
    EXPECT_GE(pageallocatortests::AllocatorOf(kMemDefault)->GetPtrSize(big), size_t(40 * 1024));
    char* after = static_cast<char*>(bump.Allocate(8));
    EXPECT_EQ(pages.GetPageCount(), 3u) << "the 40 KiB page is full";

    char* fill = static_cast<char*>(bump.Allocate(32 * 1024 - 8));
    EXPECT_EQ(fill, after + 8);
    EXPECT_EQ(pages.GetPageCount(), 3u) << "a request that exactly fills the page stays on it";

    bump.StartNewPage(100);
    EXPECT_EQ(pages.GetPageCount(), 4u);
    char* small = static_cast<char*>(bump.Allocate(96));
    EXPECT_NE(small, nullptr);
    bump.Allocate(8);
    EXPECT_EQ(pages.GetPageCount(), 5u) << "8 more bytes do not fit the 100-byte page";
}

TEST(MemoryPoolPageBumpAllocator, AnExhaustedPageAllocatorGivesNullUntilItCanSupplyAgain)
{
    LogCapture log;
    PageAllocator pages("Bump", kMemDefault);
    for (uint32_t i = 0; i < PageAllocator::kMaxPages; i++)
        pages.AllocatePage(8);
    PageBumpAllocator bump(pages);
    EXPECT_EQ(bump.Allocate(8), nullptr);
    EXPECT_EQ(bump.Allocate(0), nullptr);

    pages.FreeAllPages();
    EXPECT_NE(bump.Allocate(8), nullptr);
    EXPECT_EQ(pages.GetPageCount(), 1u);
}
