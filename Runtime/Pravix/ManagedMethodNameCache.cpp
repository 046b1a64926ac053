#include "Runtime/Pravix/ManagedMethodNameCache.h"

#include <cstring>
#include <functional>
#include <unordered_map>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Pravix/ManagedClassLookup.h"

namespace methodnamecachedetail
{
constexpr uint32_t kNameHashSeed = 0xD00DD00D;
constexpr size_t kInitialBuckets = 32;

// The name hash picks the bucket; the name itself decides the match, so two names of one class whose
// hashes collide keep their own methods.
struct Key
{
    ManagedClassHandle klass;
    uint32_t nameHash;
    EngineString name;

    bool operator==(const Key& other) const
    {
        return klass == other.klass && nameHash == other.nameHash && name == other.name;
    }
};

struct KeyHash
{
    size_t operator()(const Key& key) const
    {
        return std::hash<const void*>()(key.klass) ^ (size_t(key.nameHash) * 0x9E3779B97F4A7C15ull);
    }
};

using Map = std::unordered_map<Key, ManagedMethodHandle, KeyHash, std::equal_to<Key>,
                               LabelledStlAllocator<std::pair<const Key, ManagedMethodHandle>, kMemLazyScriptCache>>;

Map* g_Cache = nullptr;

void Create(void*)
{
    void* memory =
        AllocateWithLabel(sizeof(Map), alignof(Map), kMemLazyScriptCache, kAllocateOptionNone, __FILE__, __LINE__);
    g_Cache = new (memory) Map(kInitialBuckets);
    EngineCallbacks::Get().reserved1.Register(&ClearMethodNameCache);
}

void Destroy(void*)
{
    if (g_Cache == nullptr)
        return;
    EngineCallbacks::Get().reserved1.Unregister(&ClearMethodNameCache);
    g_Cache->~Map();
    FreeWithLabel(g_Cache, kMemLazyScriptCache);
    g_Cache = nullptr;
}

const InitCleanupRegistration g_Registration(&Create, &Destroy, 0);
} // namespace methodnamecachedetail

ManagedMethodHandle GetMethodCached(ManagedClassHandle klass, const char* name)
{
    using namespace methodnamecachedetail;
    if (g_Cache == nullptr)
        return FindManagedMethodWithFlags(klass, name, kManagedMethodInstanceOnly);
    Key key{klass, MurmurHash2A(name, std::strlen(name), kNameHashSeed), EngineString(name)};
    auto found = g_Cache->find(key);
    if (found != g_Cache->end())
        return found->second;
    const ManagedMethodHandle method = FindManagedMethodWithFlags(klass, name, kManagedMethodInstanceOnly);
    g_Cache->emplace(std::move(key), method);
    return method;
}

void ClearMethodNameCache()
{
    using namespace methodnamecachedetail;
    if (g_Cache == nullptr)
        return;
    g_Cache->clear();
    g_Cache->rehash(kInitialBuckets);
}
