#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
AllocatorRegistry& Registry()
{
    return AllocatorRegistryInstance();
}

std::string AllocatorNameOfLabel(MemLabel label)
{
    return Registry().GetAllocator(label)->GetName();
}

// The whole binary also runs with "-debugallocator"; expectations that differ say so.
bool DebugMode()
{
    return Registry().IsDebugAllocatorMode();
}

TEST(MemoryManager, EachLabelIsRoutedToItsAllocator)
{
    ASSERT_TRUE(Registry().IsActive());
    struct Route
    {
        MemLabel label;
        const char* allocator;
    };
    const Route routes[] = {
        {kMemTempLabels, "ALLOC_DEFAULT"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempJobAlloc, "ALLOC_TEMP_JOB"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemDefault, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},
        {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemBatchedGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemString, "ALLOC_DEFAULT"},
        {kMemAssetReference, "ALLOC_DEFAULT"},
    };
    for (const Route& route : routes)
    {
        const char* expected = route.allocator;
        if (DebugMode())
            expected = route.label == kMemTempAlloc ? "ALLOC_TEMP_THREAD" : "ALLOC_DEBUG";
        EXPECT_EQ(AllocatorNameOfLabel(route.label), expected) << "label " << route.label;
    }
}

TEST(MemoryManager, EveryAllocationReachesTheAllocatorOfItsLabel)
{
    for (MemLabel label = 0; label < kMemLabelCount; label++)
    {
        void* p = AllocateWithLabel(40, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5A, 40);
        BaseAllocator* expected = Registry().GetAllocator(label);
        if (label == kMemTempAlloc && DebugMode())
            expected = Registry().GetAllocator(kMemTempOverflow);
        EXPECT_TRUE(expected->Contains(p)) << "label " << label;
        EXPECT_EQ(Registry().FindAllocatorContaining(p), expected) << "label " << label;
        FreeWithLabel(p, label);
    }
}

TEST(MemoryManager, ZeroSizedRequestsGiveDistinctBlocks)
{
    void* a = AllocateWithLabel(0, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__);
    void* b = AllocateWithLabel(0, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    *static_cast<char*>(a) = 1;
    FreeWithLabel(a, kMemDefault);
    FreeWithLabel(b, kMemDefault);
}

TEST(MemoryManager, AlignmentsAreRaisedToSixteenAndLargerOnesKept)
{
    const struct
    {
        int requested;
        uintptr_t guaranteed;
    } cases[] = {{1, 16}, {4, 16}, {8, 16}, {16, 16}, {64, 64}, {4096, 4096}};
    for (const auto& c : cases)
    {
        for (MemLabel label :
             std::initializer_list<MemLabel>{kMemDefault, kMemTempAlloc, kMemTempJobAlloc, kMemNewDelete})
        {
            void* p = AllocateWithLabel(24, c.requested, label, kAllocateOptionNone, __FILE__, __LINE__);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.guaranteed, 0u) << c.requested << " label " << label;
            FreeWithLabel(p, label);
        }
    }
}

TEST(MemoryManager, OverflowingRequestsFailWithoutReachingAnAllocator)
{
    BaseAllocator* allocator = Registry().GetAllocator(kMemDefault);
    void* p = AllocateWithLabel(16, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__);
    LogCapture log;
    const int countBefore = allocator->GetAllocationCount();

    EXPECT_EQ(AllocateWithLabel(SIZE_MAX - 100, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(
        ReallocateWithLabel(p, SIZE_MAX - 10, 16, kMemDefault, kAllocateOptionReturnNullOnFailure, __FILE__, __LINE__),
        nullptr);
    // Under the debug allocator the captured log's own strings share the allocator.
    if (!DebugMode())
    {
        EXPECT_EQ(allocator->GetAllocationCount(), countBefore);
    }

    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "Overflow in memory allocator.");
    EXPECT_EQ(entries[0].logType, 0);
    EXPECT_EQ(entries[1].message, "Overflow in memory allocator.");
    EXPECT_EQ(entries[1].logType, 2);
    FreeWithLabel(p, kMemDefault);
}

TEST(MemoryManager, FreeingNullDoesNothingUnderAnyLabel)
{
    LogCapture log;
    for (MemLabel label : std::initializer_list<MemLabel>{kMemTempLabels, kMemTempAlloc, kMemTempJobAlloc,
                                                          kMemTempOverflow, kMemDefault, kMemNewDelete, 300})
        FreeWithLabel(nullptr, label);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(MemoryManager, ABlockOfTheFallbackHeapReturnsThereWhenFreedUnderAnotherLabel)
{
    // What a static initialiser allocated before set-up comes back to the fallback heap.
    BaseAllocator* fallback = Registry().GetFallbackAllocator();
    const int countBefore = fallback->GetAllocationCount();
    void* p = fallback->Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    FreeWithLabel(p, kMemTexture);
    EXPECT_EQ(fallback->GetAllocationCount(), countBefore);
}

TEST(MemoryManager, TempAllocOnAThreadWithoutStackIsServedAsTempOverflow)
{
    void* p = nullptr;
    bool ownedByOverflow = false;
    std::thread thread(
        [&]
        {
            p = AllocateWithLabel(64, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__);
            ownedByOverflow = Registry().GetAllocator(kMemTempOverflow)->Contains(p);
            FreeWithLabel(p, kMemTempAlloc);
        });
    thread.join();
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(ownedByOverflow);
}

// The steady-frame checks read the heap count: the temp stack and the job block serve by moving a
// pointer, everything else (their overflows too) is a heap request.
TEST(MemoryManager, TheHeapCountLeavesOutWhatTheTempStackAndTheJobBlockServe)
{
    struct Case
    {
        MemLabel label;
        size_t size;
        bool onThreadWithoutStack;
        uint64_t heapRequests;
    };
    // The debug allocator serves every label, temp ones included.
    const Case cases[] = {
        {kMemTempAlloc, 64, false, DebugMode() ? 1u : 0u},
        {kMemTempJobAlloc, 64, false, DebugMode() ? 1u : 0u},
        {kMemDefault, 64, false, 1},
        {kMemTempAlloc, 64, true, 1},
        {kMemTempJobAlloc, 1024 * 1024, false, 1},
    };
    for (const Case& c : cases)
    {
        uint64_t total = 0, heap = 0;
        auto request = [&]
        {
            const uint64_t totalBefore = Registry().GetTotalAllocationCount();
            const uint64_t heapBefore = Registry().GetHeapAllocationCount();
            void* p = AllocateWithLabel(c.size, 16, c.label, kAllocateOptionNone, __FILE__, __LINE__);
            heap = Registry().GetHeapAllocationCount() - heapBefore;
            total = Registry().GetTotalAllocationCount() - totalBefore;
            FreeWithLabel(p, c.label);
        };
        if (c.onThreadWithoutStack)
            std::thread(request).join();
        else
            request();
        EXPECT_EQ(heap, c.heapRequests) << "label " << c.label << ", " << c.size << " bytes";
        EXPECT_GE(total, 1u) << "label " << c.label << ", " << c.size << " bytes";
    }
}

TEST(MemoryManager, ReallocatingIntoAnotherLabelMovesTheBlockAndKeepsItsBytes)
{
    BaseAllocator* source = Registry().GetAllocator(kMemDefault);
    const int sourceCount = source->GetAllocationCount();
    auto* p =
        static_cast<unsigned char*>(AllocateWithLabel(200, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__));
    for (int i = 0; i < 200; i++)
        p[i] = static_cast<unsigned char>(i);

    auto* moved = static_cast<unsigned char*>(
        ReallocateWithLabel(p, 120, 16, kMemBaseObject, kAllocateOptionNone, __FILE__, __LINE__));
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(Registry().GetAllocator(kMemBaseObject)->Contains(moved));
    for (int i = 0; i < 120; i++)
        ASSERT_EQ(moved[i], i);
    if (!DebugMode())
    {
        EXPECT_EQ(source->GetAllocationCount(), sourceCount);
    }
    FreeWithLabel(moved, kMemBaseObject);
}

TEST(MemoryManager, TempJobBlocksGrowInPlaceOrMoveWithTheirBytes)
{
    auto* p = static_cast<unsigned char*>(
        AllocateWithLabel(32, 16, kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__));
    std::memset(p, 0xC3, 32);
    auto* grown = static_cast<unsigned char*>(
        ReallocateWithLabel(p, 4096, 16, kMemTempJobAlloc, kAllocateOptionNone, __FILE__, __LINE__));
    ASSERT_NE(grown, nullptr);
    for (int i = 0; i < 32; i++)
        ASSERT_EQ(grown[i], 0xC3);
    FreeWithLabel(grown, kMemTempJobAlloc);
}

TEST(MemoryManager, APointerNoAllocatorOwnsIsReportedAndNotFreed)
{
    LogCapture log;
    alignas(16) static char notFromAnyAllocator[64];
    FreeWithLabel(notFromAnyAllocator, kMemDefault);
    EXPECT_EQ(log.Count("no allocator owns"), 1);
    EXPECT_EQ(Registry().FindAllocatorContaining(notFromAnyAllocator), nullptr);
}

TEST(MemoryManager, ExhaustionReturnsNullAfterTheReport)
{
    LogCapture log;
    // Far beyond any machine's memory, yet small enough not to count as an arithmetic overflow.
    EXPECT_EQ(AllocateWithLabel(size_t(1) << 46, 16, kMemDefault, kAllocateOptionNone, "Exhaust.cpp", 9), nullptr);
    ASSERT_GE(log.Entries().size(), 1u);
    const std::string report = log.Entries().back().message;
    EXPECT_EQ(report.rfind("Could not allocate memory: System out of memory!\nTrying to allocate: 70368744177664B with "
                           "16 alignment. MemoryLabel: ",
                           0),
              0u);
    EXPECT_NE(report.find("Allocation happend at: Line:9 in Exhaust.cpp\n"), std::string::npos);

    log.Clear();
    EXPECT_EQ(AllocateWithLabel(size_t(1) << 46, 16, kMemDefault, kAllocateOptionReturnNullOnFailure, "Exhaust.cpp", 9),
              nullptr);
    EXPECT_EQ(log.Count("Could not allocate memory"), 0);

    // A block that cannot grow stays where it was, with its bytes, and is still freed by its label.
    for (MemLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc})
    {
        SCOPED_TRACE(GetMemLabelName(label));
        log.Clear();
        char* block = static_cast<char*>(AllocateWithLabel(48, 16, label, kAllocateOptionNone, __FILE__, __LINE__));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x6B, 48);
        EXPECT_EQ(ReallocateWithLabel(block, size_t(1) << 46, 16, label, kAllocateOptionNone, "Exhaust.cpp", 12),
                  nullptr);
        EXPECT_EQ(log.Count("Allocation happend at: Line:12 in Exhaust.cpp\n"), 1);
        int intact = 0;
        for (int i = 0; i < 48; i++)
            intact += block[i] == 0x6B;
        EXPECT_EQ(intact, 48);
        EXPECT_EQ(Registry().FindAllocatorContaining(block) != nullptr, true);
        FreeWithLabel(block, label);
    }

    // The nothrow operator new may answer null, after the report.
    log.Clear();
    volatile size_t huge = size_t(1) << 46;
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(log.Count("MemoryLabel: NewDelete"), 1);
}

// Callers that write into what they get (a new-expression, a standard container) cannot take null:
// their requests end the process after the report, which goes to the console.
TEST(MemoryManagerDeathTest, RequestsThatCannotTakeNullEndTheProcessAfterTheReport)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case
    {
        const char* name;
        void (*request)(size_t size);
        const char* report;
    };
    // The debug allocator serves every label, temp ones included.
    const Case cases[] = {
        {"operator new", [](size_t size) { ::operator delete(::operator new(size)); },
         "Trying to allocate: 70368744177664B with 16 alignment\\. MemoryLabel: NewDelete"},
        {"operator new[]", [](size_t size) { ::operator delete[](::operator new[](size)); },
         "Trying to allocate: 70368744177664B with 16 alignment\\. MemoryLabel: NewDelete"},
        {"aligned operator new",
         [](size_t size) { ::operator delete(::operator new(size, std::align_val_t(64)), std::align_val_t(64)); },
         "Trying to allocate: 70368744177664B with 64 alignment\\. MemoryLabel: NewDelete"},
        {"labelled container allocator",
         [](size_t size)
         {
             LabelledStlAllocator<char, kMemSTL> allocator;
             allocator.deallocate(allocator.allocate(size), size);
         },
         "Trying to allocate: 70368744177664B with 16 alignment\\. MemoryLabel: STL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                SetConsoleOutputStream(stderr);
                c.request(size_t(1) << 46);
            },
            std::string("Could not allocate memory: System out of memory!\n") + c.report +
                ".*Out of memory: 70368744177664 bytes under label");
    }
}

TEST(MemoryManager, OutOfMemoryReportListsEveryAllocator)
{
    LogCapture log;
    Registry().OutOfMemory(100, 16, 200, 7, "file.cpp");
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string report = log.Entries()[0].message;
    const std::string head =
        "Could not allocate memory: System out of memory!\nTrying to allocate: 100B with 16 alignment. "
        "MemoryLabel: Custom\nAllocation happend at: Line:7 in file.cpp\nMemory overview\n\n";
    ASSERT_EQ(report.substr(0, head.size()), head);
    EXPECT_EQ(log.Entries()[0].logType, 0);

    std::string expectedLines;
    for (int i = 0; i < Registry().GetAllocatorCount(); i++)
        expectedLines += std::string("[ ") + Registry().GetRegisteredAllocator(i)->GetName() + " ] used: ";
    std::string actualLines;
    for (size_t at = report.find("[ "); at != std::string::npos; at = report.find("[ ", at + 1))
        actualLines += report.substr(at, report.find(" ] used: ", at) + 9 - at);
    EXPECT_EQ(actualLines, expectedLines);
    EXPECT_EQ(report.back(), '\n');
}

TEST(MemoryManager, OutOfMemoryReportStopsListingWhenItsBufferIsFull)
{
    // A file name that leaves room for the overview heading but for no allocator line.
    const std::string fixed =
        "Could not allocate memory: System out of memory!\nTrying to allocate: 1B with 16 alignment. "
        "MemoryLabel: Default\nAllocation happend at: Line:1 in \n";
    const std::string file(32768 - fixed.size() - 17 - 30, 'f');
    LogCapture log;
    Registry().OutOfMemory(1, 16, kMemDefault, 1, file.c_str());
    ASSERT_EQ(log.Entries().size(), 1u);
    const std::string report = log.Entries()[0].message;
    EXPECT_EQ(report.size(), fixed.size() + file.size() + 17);
    EXPECT_EQ(report.substr(report.size() - 17), "Memory overview\n\n");

    log.Clear();
    const std::string tooLong(40000, 'g');
    Registry().OutOfMemory(1, 16, kMemDefault, 1, tooLong.c_str());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Could not allocate memory: System out of memory!\n");
}

TEST(MemoryManager, CallocCheckedRefusesOverflowingProducts)
{
    LogCapture log;
    EXPECT_EQ(CallocChecked(SIZE_MAX / 2, 3), nullptr);
    EXPECT_EQ(log.Count("Overflow in memory allocator."), 1);
    void* zeroed = CallocChecked(4, 8);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(static_cast<uint64_t*>(zeroed)[3], 0u);
    std::free(zeroed);
}

TEST(MemoryManagerDeathTest, ShutDownRoutesEverythingToTheFallbackHeap)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            void* before = AllocateWithLabel(64, 16, kMemDefault, kAllocateOptionNone, __FILE__, __LINE__);
            CleanupMemory();
            AllocatorRegistry& registry = Registry();
            bool ok = !registry.IsActive() && registry.GetAllocatorCount() == 0;
            for (MemLabel label = 0; label < kMemLabelCount; label++)
                ok = ok && registry.GetAllocator(label) == registry.GetFallbackAllocator();
            void* after = AllocateWithLabel(64, 16, kMemTempAlloc, kAllocateOptionNone, __FILE__, __LINE__);
            ok = ok && registry.GetFallbackAllocator()->Contains(after);
            FreeWithLabel(after, kMemTempAlloc);
            // A block of an allocator that no longer exists is dropped, not handed to free().
            FreeWithLabel(before, kMemDefault);
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
