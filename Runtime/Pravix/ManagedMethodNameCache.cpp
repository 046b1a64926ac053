#include "Runtime/Pravix/ManagedMethodNameCache.h"

#include <cstring>
#include <functional>
#include <string_view>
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
// hashes collide keep their own methods. Lookups use a Probe over the caller's text, so a hit copies
// nothing.
struct Key
{
    ManagedClassHandle klass;
    uint32_t nameHash;
    EngineString name;
};

struct Probe
{
    ManagedClassHandle klass;
    uint32_t nameHash;
    std::string_view name;
};

struct KeyHash
{
    using is_transparent = void;
    static size_t Of(ManagedClassHandle klass, uint32_t nameHash)
    {
        return std::hash<const void*>()(klass) ^ (size_t(nameHash) * 0x9E3779B97F4A7C15ull);
    }
    size_t operator()(const Key& key) const { return Of(key.klass, key.nameHash); }
    size_t operator()(const Probe& probe) const { return Of(probe.klass, probe.nameHash); }
};

struct KeyEqual
{
    using is_transparent = void;
    static Probe View(const Key& key) { return {key.klass, key.nameHash, std::string_view(key.name)}; }
    static const Probe& View(const Probe& probe) { return probe; }
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        const Probe& left = View(a);
        const Probe& right = View(b);
        return left.klass == right.klass && left.nameHash == right.nameHash && left.name == right.name;
    }
};

using Map = std::unordered_map<Key, ManagedMethodHandle, KeyHash, KeyEqual,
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
    const Probe probe{klass, MurmurHash2A(name, std::strlen(name), kNameHashSeed), std::string_view(name)};
    auto found = g_Cache->find(probe);
    if (found != g_Cache->end())
        return found->second;
    const ManagedMethodHandle method = FindManagedMethodWithFlags(klass, name, kManagedMethodInstanceOnly);
    g_Cache->emplace(Key{klass, probe.nameHash, EngineString(name)}, method);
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
