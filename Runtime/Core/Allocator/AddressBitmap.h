#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "Runtime/Core/Utilities/Sanitizers.h"

// Records which 16-byte granules hold the start of a live block, as one radix tree per 4 GiB range
// of the address space, so that an ownership test costs four dependent loads whatever the number of
// blocks. Nodes come zero-filled from CallocChecked on first use and are freed as soon as their
// subtree holds no address; their sizes are handed back so the owner can count them as overhead.
// Not thread-safe: the owning allocator locks around every call.
class AddressBitmap
{
    struct Leaf;
    struct Level3;
    struct Level2;
    struct Level1;

public:
    static constexpr size_t kGranuleSize = 16;
#if defined(TESSALY_SANITIZER_HEAP)
    // The sanitizers' heaps place each size class in its own region, far apart.
    static constexpr int kRangeCount = 256;
#else
    static constexpr int kRangeCount = 5;
#endif
    // Owners whose blocks spread further than the system heap's (guard-page mappings) ask for more.
    static constexpr int kMaxRangeCount = kRangeCount > 64 ? kRangeCount : 64;

    // Node sizes: level 1 and level 2 (128 children), level 3 (32 children), leaf (16 words).
    static constexpr size_t kLevel1NodeSize = 1032;
    static constexpr size_t kLevel2NodeSize = 1032;
    static constexpr size_t kLevel3NodeSize = 264;
    static constexpr size_t kLeafNodeSize = 136;

    // The nodes of one insertion that must not fail: the new address of a block that has already left
    // its old one (realloc). Made before the block moves, when a failure still leaves it where it was;
    // the nodes the insertion did not need are freed with the reserve.
    class NodeReserve
    {
    public:
        NodeReserve() = default;
        ~NodeReserve();
        NodeReserve(const NodeReserve&) = delete;
        NodeReserve& operator=(const NodeReserve&) = delete;

        // False, holding nothing, when the system heap has no memory for the nodes. Needs no lock.
        bool Fill();

    private:
        friend class AddressBitmap;
        void Release();

        Level1* m_Level1 = nullptr;
        Level2* m_Level2 = nullptr;
        Level3* m_Level3 = nullptr;
        Leaf* m_Leaf = nullptr;
    };

    explicit AddressBitmap(int rangeCount = kRangeCount);
    ~AddressBitmap();
    AddressBitmap(const AddressBitmap&) = delete;
    AddressBitmap& operator=(const AddressBitmap&) = delete;

    // False, with nothing changed, when the address is not granule-aligned, lies in a 4 GiB range the
    // table has no entry left for (reported), or a node cannot be allocated.
    bool Insert(const void* address, size_t& createdNodeBytes);
    // Keeps a free range entry back from Insert for one InsertReserved; false when none is left.
    bool HoldRange();
    // Gives back a held entry that no insertion used.
    void DropHeldRange();
    // Records a granule-aligned address with a held range entry, drawing missing nodes from the
    // reserve; it cannot fail. createdNodeBytes counts the nodes taken from the reserve.
    void InsertReserved(const void* address, NodeReserve& reserve, size_t& createdNodeBytes);
    // False when the address is not recorded.
    bool Remove(const void* address, size_t& freedNodeBytes);
    // Only the exact recorded address counts, not other bytes of its granule.
    bool Contains(const void* address) const;

    // Takes a recorded address out while keeping its nodes and range entry, so that Resume cannot
    // fail; Release then drops it for good. While suspended the same address may be inserted again
    // (the system heap may hand it to someone else), which Release leaves intact.
    bool Suspend(const void* address);
    void Resume(const void* address);
    void Release(const void* address, size_t& freedNodeBytes);

private:
    struct Range
    {
        uint32_t highWord;
        Level1* root;
    };

    Range* FindRange(uint32_t highWord);
    const Range* FindRange(uint32_t highWord) const;
    Range* ClaimRange(uint32_t highWord, bool mayUseHeld);
    int FreeRangeCount() const;
    Leaf* FindLeaf(const void* address) const;
    size_t FreeEmptyNodes(Range& range, uint32_t lowWord);

    std::span<Range> Ranges()
    {
        return std::span<Range>(m_Ranges, static_cast<size_t>(m_RangeCount));
    }

    int m_RangeCount;
    // Free entries promised to insertions in flight.
    int m_HeldRanges = 0;
    Range m_Ranges[kMaxRangeCount] = {};
};
