#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"

#include <algorithm>
#include <new>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"

namespace
{
std::vector<ScriptFieldBuildHook>& BuildHooks()
{
    static std::vector<ScriptFieldBuildHook> s_Hooks;
    return s_Hooks;
}

// The lists of the built-in backends, in the order they are built. The byte-swapped read is never
// cached: it is rare, and its list is built for each transfer.
constexpr uint16_t kCachedKeys[] = {kReadCommandList, kWriteCommandList, kTypeTreeCommandList, kRemapCommandList,
                                    kSafeReadCommandList};

ScriptFieldCommandCache* BuildScriptFieldCommandCache(ManagedClassHandle scriptClass)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemPravix, sizeof(ScriptFieldCommandCache), 16);
    if (memory == nullptr)
        return nullptr;
    ScriptFieldCommandCache* cache = new (memory) ScriptFieldCommandCache();
    // The depth warning is given once per cache, whichever list meets the limit first.
    bool depthWarningIssued = false;
    for (uint16_t key : kCachedKeys)
    {
        ScriptFieldCommandList list(kMemDynamicArray);
        bool listWarned = depthWarningIssued;
        BuildScriptFieldCommandList(scriptClass, *GetBuiltInScriptFieldRoutines(key), list, listWarned);
        depthWarningIssued = depthWarningIssued || listWarned;
        cache->Add(key, std::move(list));
    }
    for (ScriptFieldBuildHook hook : BuildHooks())
        hook(scriptClass, cache, depthWarningIssued);
    cache->BuildReadPlan();
    return cache;
}
} // namespace

ScriptFieldCommandCache::ScriptFieldCommandCache()
{
    for (Slot& slot : m_Slots)
        slot.list = ScriptFieldCommandList(kMemDynamicArray);
}

bool ScriptFieldCommandCache::Add(uint16_t key, ScriptFieldCommandList&& list)
{
    if (m_Count == kMaxLists)
        return false;
    m_Slots[m_Count].key = key;
    m_Slots[m_Count].list = std::move(list);
    m_Count++;
    return true;
}

const ScriptFieldCommandList* ScriptFieldCommandCache::Find(uint16_t key) const
{
    for (int i = 0; i < m_Count; i++)
    {
        if (m_Slots[i].key == key)
            return &m_Slots[i].list;
    }
    return nullptr;
}

void ScriptFieldCommandCache::BuildReadPlan()
{
    const ScriptFieldCommandList* list = Find(kReadCommandList);
    m_HasReadPlan = list != nullptr;
    if (m_HasReadPlan)
        m_ReadPlan.Build(*list, *GetBuiltInScriptFieldRoutines(kReadCommandList));
}

void AddScriptFieldBuildHook(ScriptFieldBuildHook hook)
{
    std::vector<ScriptFieldBuildHook>& hooks = BuildHooks();
    if (hook != nullptr && std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

void RemoveScriptFieldBuildHook(ScriptFieldBuildHook hook)
{
    std::vector<ScriptFieldBuildHook>& hooks = BuildHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
}

const ScriptFieldCommandList* GetScriptFieldCommandList(PravixScriptCache* record, uint16_t key)
{
    if (record == nullptr || key == kReadSwappedCommandList)
        return nullptr;
    ScriptFieldCommandCache* cache = record->GetFieldCommandCache();
    if (cache == nullptr)
    {
        ScriptFieldCommandCache* built = BuildScriptFieldCommandCache(record->GetClass());
        // Without memory for a cache every transfer builds its own list.
        if (built == nullptr)
            return nullptr;
        cache = record->PublishFieldCommandCache(built);
        if (cache != built)
            DestroyScriptFieldCommandCache(built);
    }
    return cache->Find(key);
}

void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache)
{
    if (cache == nullptr)
        return;
    cache->~ScriptFieldCommandCache();
    TESSALY_FREE(kMemPravix, cache);
}
