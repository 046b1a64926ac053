#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

// The names that engine objects and serialized types repeat endlessly, stored once in a constant
// block built into the engine, and the hash index over them. The table is built during start-up
// (the init/clean-up registry, order 0) and only read afterwards, from any thread.

// 101 zero-terminated strings, "AABB" first and the empty string last.
const char* CommonStringsBlock();
size_t CommonStringsBlockSize();
// The block's last string.
const char* CommonStringsEmpty();
bool IsCommonString(const char* text);

// The ELF object-file hash over the characters as signed bytes.
uint32_t CommonStringHash(const char* text);

class CommonStringsTable
{
public:
    static constexpr int kBucketCount = 20;

    CommonStringsTable();
    CommonStringsTable(const CommonStringsTable&) = delete;
    CommonStringsTable& operator=(const CommonStringsTable&) = delete;

    // The block's copy of the text, the text itself when it already lies in the block, or null.
    const char* Lookup(const char* text) const;

private:
    struct Entry
    {
        uint32_t hash;
        const char* text;
    };
    struct Bucket
    {
        dynamic_array<Entry> entries{kMemString};
    };

    Bucket m_Buckets[kBucketCount];
};

// Null outside the span between the table's initialise and clean-up functions.
CommonStringsTable* GetCommonStringsTable();

// The table's registry functions, exposed so that a test binary that does not run the engine's
// start-up can build the table itself.
void InitializeCommonStringsTable(void* userData);
void CleanupCommonStringsTable(void* userData);
