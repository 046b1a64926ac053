#pragma once
#include <cstddef>
#include <functional>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/HashMapAllocator.h"

// The open-addressing path maps of the archive file systems: buckets under kMemFile, the empty
// string as empty key and "<>" as deleted key, at least 32 buckets.

// h = 5381, then h = h * 33 ^ byte.
struct ArchivePathHash
{
    size_t operator()(const EngineString& path) const;
};

constexpr size_t kArchivePathMapMinimumBuckets = 32;
constexpr const char* kArchivePathMapDeletedKey = "<>";

template <class Value>
using ArchivePathMap = google::dense_hash_map<EngineString, Value, ArchivePathHash, std::equal_to<EngineString>,
                                              HashMapAllocator<std::pair<const EngineString, Value>, kMemFile>>;

// An empty map with its reserved keys set.
template <class Value> void InitializeArchivePathMap(ArchivePathMap<Value>& map)
{
    map.set_empty_key(EngineString());
    map.set_deleted_key(EngineString(kArchivePathMapDeletedKey));
}
