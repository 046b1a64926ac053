#include "Runtime/Core/Allocator/AddressBitmap.h"

#include <cstdlib>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

// A leaf covers 8 KiB: word index from address bits 9-12, bit index from bits 4-8. Its words are
// 64 bits wide with the upper halves unused, which gives the leaf the size the statistics count.
struct AddressBitmap::Leaf
{
    uint64_t words[16];
    uint32_t count;
};

struct AddressBitmap::Level3
{
    Leaf* children[32];
    uint32_t count;
};

struct AddressBitmap::Level2
{
    Level3* children[128];
    uint32_t count;
};

struct AddressBitmap::Level1
{
    Level2* children[128];
    uint32_t count;
};

namespace addressbitmapdetail
{
struct Path
{
    uint32_t highWord;
    uint32_t lowWord;
    uint32_t level1;
    uint32_t level2;
    uint32_t level3;
    uint32_t word;
    uint64_t bit;
};

inline Path Decompose(const void* address)
{
    const uint64_t value = reinterpret_cast<uintptr_t>(address);
    const uint32_t low = static_cast<uint32_t>(value);
    return Path{
        static_cast<uint32_t>(value >> 32), low, low >> 25, (low >> 18) & 127, (low >> 13) & 31, (low >> 9) & 15,
        uint64_t(1) << ((low >> 4) & 31)};
}

inline bool IsGranuleAligned(const void* address)
{
    return (reinterpret_cast<uintptr_t>(address) & (AddressBitmap::kGranuleSize - 1)) == 0;
}

template <class Node> Node* GetOrCreate(Node*& slot, size_t& createdBytes)
{
    if (slot == nullptr)
    {
        slot = static_cast<Node*>(CallocChecked(1, sizeof(Node)));
        if (slot != nullptr)
            createdBytes += sizeof(Node);
    }
    return slot;
}

// Hands the reserve's node to an empty slot; the node is still zero-filled.
template <class Node> Node* TakeFromReserve(Node*& slot, Node*& reserved, size_t& takenBytes)
{
    if (slot == nullptr)
    {
        slot = reserved;
        reserved = nullptr;
        takenBytes += sizeof(Node);
    }
    return slot;
}

template <class Node> size_t FreeIfEmpty(Node*& slot)
{
    if (slot == nullptr || slot->count != 0)
        return 0;
    std::free(slot);
    slot = nullptr;
    return sizeof(Node);
}
} // namespace addressbitmapdetail

AddressBitmap::NodeReserve::~NodeReserve()
{
    Release();
}

void AddressBitmap::NodeReserve::Release()
{
    std::free(m_Level1);
    std::free(m_Level2);
    std::free(m_Level3);
    std::free(m_Leaf);
    m_Level1 = nullptr;
    m_Level2 = nullptr;
    m_Level3 = nullptr;
    m_Leaf = nullptr;
}

bool AddressBitmap::NodeReserve::Fill()
{
    m_Level1 = static_cast<Level1*>(CallocChecked(1, sizeof(Level1)));
    m_Level2 = static_cast<Level2*>(CallocChecked(1, sizeof(Level2)));
    m_Level3 = static_cast<Level3*>(CallocChecked(1, sizeof(Level3)));
    m_Leaf = static_cast<Leaf*>(CallocChecked(1, sizeof(Leaf)));
    if (m_Level1 != nullptr && m_Level2 != nullptr && m_Level3 != nullptr && m_Leaf != nullptr)
        return true;
    Release();
    return false;
}

AddressBitmap::AddressBitmap(int rangeCount)
    : m_RangeCount(rangeCount < 1                ? 1
                   : rangeCount > kMaxRangeCount ? kMaxRangeCount
                                                 : rangeCount)
{
}

AddressBitmap::~AddressBitmap()
{
    static_assert(sizeof(Leaf) == kLeafNodeSize);
    static_assert(sizeof(Level3) == kLevel3NodeSize);
    static_assert(sizeof(Level2) == kLevel2NodeSize);
    static_assert(sizeof(Level1) == kLevel1NodeSize);

    for (Range& range : Ranges())
    {
        if (range.root == nullptr)
            continue;
        for (Level2* level2 : range.root->children)
        {
            if (level2 == nullptr)
                continue;
            for (Level3* level3 : level2->children)
            {
                if (level3 == nullptr)
                    continue;
                for (Leaf* leaf : level3->children)
                    std::free(leaf);
                std::free(level3);
            }
            std::free(level2);
        }
        std::free(range.root);
    }
}

AddressBitmap::Range* AddressBitmap::FindRange(uint32_t highWord)
{
    for (Range& range : Ranges())
    {
        if (range.root != nullptr && range.highWord == highWord)
            return &range;
    }
    return nullptr;
}

const AddressBitmap::Range* AddressBitmap::FindRange(uint32_t highWord) const
{
    return const_cast<AddressBitmap*>(this)->FindRange(highWord);
}

int AddressBitmap::FreeRangeCount() const
{
    int count = 0;
    for (const Range& range : std::span<const Range>(m_Ranges, static_cast<size_t>(m_RangeCount)))
        count += range.root == nullptr;
    return count;
}

// Entries are keyed by their high word alone, and only while they hold a tree: an entry whose tree
// was freed may serve another range, and no two trees ever share a high word.
AddressBitmap::Range* AddressBitmap::ClaimRange(uint32_t highWord, bool mayUseHeld)
{
    if (Range* range = FindRange(highWord))
        return range;
    if (mayUseHeld || FreeRangeCount() > m_HeldRanges)
    {
        for (Range& range : Ranges())
        {
            if (range.root == nullptr)
            {
                range.highWord = highWord;
                return &range;
            }
        }
    }
    ErrorString("Using memoryadresses from more that 16GB of memory");
    return nullptr;
}

AddressBitmap::Leaf* AddressBitmap::FindLeaf(const void* address) const
{
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    const Range* range = FindRange(path.highWord);
    if (range == nullptr)
        return nullptr;
    const Level2* level2 = range->root->children[path.level1];
    if (level2 == nullptr)
        return nullptr;
    const Level3* level3 = level2->children[path.level2];
    if (level3 == nullptr)
        return nullptr;
    return level3->children[path.level3];
}

// Frees, from the leaf up, the nodes on one address's path whose subtree holds nothing.
size_t AddressBitmap::FreeEmptyNodes(Range& range, uint32_t lowWord)
{
    const addressbitmapdetail::Path path =
        addressbitmapdetail::Decompose(reinterpret_cast<const void*>(uintptr_t(lowWord)));
    if (range.root == nullptr)
        return 0;
    size_t freed = 0;
    Level2*& level2 = range.root->children[path.level1];
    if (level2 != nullptr)
    {
        Level3*& level3 = level2->children[path.level2];
        if (level3 != nullptr)
            freed += addressbitmapdetail::FreeIfEmpty(level3->children[path.level3]);
        freed += addressbitmapdetail::FreeIfEmpty(level3);
    }
    freed += addressbitmapdetail::FreeIfEmpty(level2);
    freed += addressbitmapdetail::FreeIfEmpty(range.root);
    return freed;
}

bool AddressBitmap::Insert(const void* address, size_t& createdNodeBytes)
{
    createdNodeBytes = 0;
    if (!addressbitmapdetail::IsGranuleAligned(address))
        return false;
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    Range* range = ClaimRange(path.highWord, false);
    if (range == nullptr)
        return false;

    size_t created = 0;
    Level1* level1 = addressbitmapdetail::GetOrCreate(range->root, created);
    Level2* level2 =
        level1 != nullptr ? addressbitmapdetail::GetOrCreate(level1->children[path.level1], created) : nullptr;
    Level3* level3 =
        level2 != nullptr ? addressbitmapdetail::GetOrCreate(level2->children[path.level2], created) : nullptr;
    Leaf* leaf = level3 != nullptr ? addressbitmapdetail::GetOrCreate(level3->children[path.level3], created) : nullptr;
    if (leaf == nullptr)
    {
        // Only the nodes just created can be empty; dropping them restores the tree as it was.
        FreeEmptyNodes(*range, path.lowWord);
        return false;
    }

    leaf->words[path.word] |= path.bit;
    leaf->count++;
    level3->count++;
    level2->count++;
    level1->count++;
    createdNodeBytes = created;
    return true;
}

bool AddressBitmap::HoldRange()
{
    if (FreeRangeCount() <= m_HeldRanges)
        return false;
    m_HeldRanges++;
    return true;
}

void AddressBitmap::DropHeldRange()
{
    m_HeldRanges--;
}

void AddressBitmap::InsertReserved(const void* address, NodeReserve& reserve, size_t& createdNodeBytes)
{
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    Range* range = ClaimRange(path.highWord, true);
    m_HeldRanges--;

    size_t taken = 0;
    Level1* level1 = addressbitmapdetail::TakeFromReserve(range->root, reserve.m_Level1, taken);
    Level2* level2 = addressbitmapdetail::TakeFromReserve(level1->children[path.level1], reserve.m_Level2, taken);
    Level3* level3 = addressbitmapdetail::TakeFromReserve(level2->children[path.level2], reserve.m_Level3, taken);
    Leaf* leaf = addressbitmapdetail::TakeFromReserve(level3->children[path.level3], reserve.m_Leaf, taken);
    leaf->words[path.word] |= path.bit;
    leaf->count++;
    level3->count++;
    level2->count++;
    level1->count++;
    createdNodeBytes = taken;
}

bool AddressBitmap::Remove(const void* address, size_t& freedNodeBytes)
{
    freedNodeBytes = 0;
    if (!Suspend(address))
        return false;
    Release(address, freedNodeBytes);
    return true;
}

bool AddressBitmap::Contains(const void* address) const
{
    if (!addressbitmapdetail::IsGranuleAligned(address))
        return false;
    const Leaf* leaf = FindLeaf(address);
    if (leaf == nullptr)
        return false;
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    return (leaf->words[path.word] & path.bit) != 0;
}

bool AddressBitmap::Suspend(const void* address)
{
    if (!Contains(address))
        return false;
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    FindLeaf(address)->words[path.word] &= ~path.bit;
    return true;
}

void AddressBitmap::Resume(const void* address)
{
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    FindLeaf(address)->words[path.word] |= path.bit;
}

void AddressBitmap::Release(const void* address, size_t& freedNodeBytes)
{
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(address);
    Range* range = FindRange(path.highWord);
    Level1* level1 = range->root;
    Level2* level2 = level1->children[path.level1];
    Level3* level3 = level2->children[path.level2];
    Leaf* leaf = level3->children[path.level3];
    leaf->count--;
    level3->count--;
    level2->count--;
    level1->count--;
    freedNodeBytes = FreeEmptyNodes(*range, path.lowWord);
}
