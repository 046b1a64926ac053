#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

// Hands out pages under one label within a hard budget of kMaxPages pages, and frees them all at once.
// AllocatePage may be called from several job threads at once; FreeAllPages and RecycleAllPages only
// while none uses it.
class PageAllocator
{
public:
    static constexpr uint32_t kMaxPages = 8192;
    // The page size the budget is stated in: kMaxPages pages of it make the maximum the message names.
    static constexpr size_t kNominalPageSize = 32 * 1024;
    static constexpr uint32_t kMaxKeptPages = 8;

    PageAllocator(const char* name, MemLabel label);
    ~PageAllocator();
    PageAllocator(const PageAllocator&) = delete;
    PageAllocator& operator=(const PageAllocator&) = delete;

    // Null, after an error report, once the budget is spent.
    void* AllocatePage(size_t size);
    void FreeAllPages();
    // Like FreeAllPages, but up to kMaxKeptPages pages of the nominal size stay for the next requests of
    // at most that size: an owner that refills its pages every frame then allocates none.
    void RecycleAllPages();

    // Pages obtained since the last FreeAllPages.
    uint32_t GetPageCount() const;
    MemLabel GetLabel() const { return m_Label; }

private:
    MemLabel m_Label;
    const char* m_Name;
    // Only the slots below the count are read, each written by the request that took its number:
    // left unset, so that a queue made every frame does not clear 64 KiB first.
    void* m_Pages[kMaxPages];
    // Per slot, whether its page has the nominal size (requests below it get that size too).
    bool m_Nominal[kMaxPages];
    // Pages RecycleAllPages kept; requests take them in order, by taking numbers atomically.
    void* m_KeptPages[kMaxKeptPages] = {};
    uint32_t m_KeptCount = 0;
    std::atomic<uint32_t> m_KeptTaken{0};
    // Keeps counting past the budget: each request takes its number atomically, and only numbers below
    // kMaxPages have a slot.
    std::atomic<uint32_t> m_PageCount{0};
};
