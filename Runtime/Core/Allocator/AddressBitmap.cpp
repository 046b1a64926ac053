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
    return Path{static_cast<uint32_t>(value >> 32), low, low >> 25, (low >> 18) & 127, (low >> 13) & 31, (low >> 9) & 15,
                uint64_t(1) << ((low >> 4) & 31)};
}

inline bool IsGranuleAligned(const void* address)
{
    return (reinterpret_cast<uintptr_t>(address) & (AddressBitmap::kGranuleSize - 1)) == 0;
}

template <class Node>
Node* GetOrCreate(Node*& slot, size_t& createdBytes)
{
    if (slot == nullptr)
    {
        slot = static_cast<Node*>(CallocChecked(1, sizeof(Node)));
        if (slot != nullptr)
            createdBytes += sizeof(Node);
    }
    return slot;
}

template <class Node>
size_t FreeIfEmpty(Node*& slot)
{
    if (slot == nullptr || slot->count != 0)
        return 0;
    std::free(slot);
    slot = nullptr;
    return sizeof(Node);
}
}

AddressBitmap::AddressBitmap(int rangeCount)
    : m_RangeCount(rangeCount < 1 ? 1 : rangeCount > kMaxRangeCount ? kMaxRangeCount : rangeCount)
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

// Entries are keyed by their high word alone, and only while they hold a tree: an entry whose tree
// was freed may serve another range, and no two trees ever share a high word.
AddressBitmap::Range* AddressBitmap::ClaimRange(uint32_t highWord)
{
    if (Range* range = FindRange(highWord))
        return range;
    for (Range& range : Ranges())
    {
        if (range.root == nullptr)
        {
            range.highWord = highWord;
            return &range;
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
    const addressbitmapdetail::Path path = addressbitmapdetail::Decompose(reinterpret_cast<const void*>(uintptr_t(lowWord)));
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
    Range* range = ClaimRange(path.highWord);
    if (range == nullptr)
        return false;

    size_t created = 0;
    Level1* level1 = addressbitmapdetail::GetOrCreate(range->root, created);
    Level2* level2 = level1 != nullptr ? addressbitmapdetail::GetOrCreate(level1->children[path.level1], created) : nullptr;
    Level3* level3 = level2 != nullptr ? addressbitmapdetail::GetOrCreate(level2->children[path.level2], created) : nullptr;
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
