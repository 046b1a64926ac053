#pragma once
#include <cstddef>
#include <functional>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The open-addressing path maps of the archive file systems: buckets under kMemFile, the empty
// string as empty key and "<>" as deleted key, at least 32 buckets.

// h = 5381, then h = h * 33 ^ byte.
struct ArchivePathHash
{
    size_t operator()(const EngineString& path) const;
};

// The hash map wants the pre-C++11 allocator members.
template <class T> class ArchivePathMapAllocator : public LabelledStlAllocator<T, kMemFile>
{
public:
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;

    template <class U> struct rebind
    {
        using other = ArchivePathMapAllocator<U>;
    };

    ArchivePathMapAllocator() noexcept = default;
    template <class U> ArchivePathMapAllocator(const ArchivePathMapAllocator<U>&) noexcept {}
};

constexpr size_t kArchivePathMapMinimumBuckets = 32;
constexpr const char* kArchivePathMapDeletedKey = "<>";

template <class Value>
using ArchivePathMap = google::dense_hash_map<EngineString, Value, ArchivePathHash, std::equal_to<EngineString>,
                                              ArchivePathMapAllocator<std::pair<const EngineString, Value>>>;

// An empty map with its reserved keys set.
template <class Value> void InitializeArchivePathMap(ArchivePathMap<Value>& map)
{
    map.set_empty_key(EngineString());
    map.set_deleted_key(EngineString(kArchivePathMapDeletedKey));
}
