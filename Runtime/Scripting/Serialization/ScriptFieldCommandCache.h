#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Scripting/Serialization/ScriptFieldReadPlan.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

class PravixScriptCache;

// Names one compiled list: the low byte is the backend, the high byte 1 keeps only fields that can
// hold engine object references.
enum CommandListKey : uint16_t
{
    kReadCommandList = 1,
    kReadSwappedCommandList = 2,
    kWriteCommandList = 3,
    kSafeReadCommandList = 5,
    kTypeTreeCommandList = 6,
    kRemapCommandList = 7 | (1 << 8),
    kJsonWriteCommandList = kJsonWriteTransferKind,
    kJsonReadCommandList = kJsonReadTransferKind,
};

// The lists of one script class, built together on its first transfer and never changed after: the
// built-in backends' lists and those the build hooks add.
class ScriptFieldCommandCache
{
public:
    static constexpr int kMaxLists = 9;

    ScriptFieldCommandCache();
    ScriptFieldCommandCache(const ScriptFieldCommandCache&) = delete;
    ScriptFieldCommandCache& operator=(const ScriptFieldCommandCache&) = delete;

    // False when all slots are taken; the list is then dropped.
    bool Add(uint16_t key, ScriptFieldCommandList&& list);
    const ScriptFieldCommandList* Find(uint16_t key) const;
    int GetCount() const { return m_Count; }
    // Compiles the plain read's list, once it is added and before the cache is shared.
    void BuildReadPlan();
    // Null when the cache holds no plain read list.
    const ScriptFieldReadPlan* GetReadPlan() const { return m_HasReadPlan ? &m_ReadPlan : nullptr; }

private:
    struct Slot
    {
        uint16_t key = 0;
        ScriptFieldCommandList list;
    };
    int m_Count = 0;
    Slot m_Slots[kMaxLists];
    bool m_HasReadPlan = false;
    ScriptFieldReadPlan m_ReadPlan;
};

// A module's contribution to every class's cache: it builds its own lists and adds them.
using ScriptFieldBuildHook = CommandListBuilder;
// Adding a hook twice or removing an absent one does nothing. Changed only while modules register.
void AddScriptFieldBuildHook(ScriptFieldBuildHook hook);
void RemoveScriptFieldBuildHook(ScriptFieldBuildHook hook);

// The routines of each built-in backend, by key.
const ScriptFieldRoutineTable* GetBuiltInScriptFieldRoutines(uint16_t key);

// The record's list for the key, building the record's cache on first use (any thread: the first
// cache published wins). Null without a record and for keys no cache holds.
const ScriptFieldCommandList* GetScriptFieldCommandList(PravixScriptCache* record, uint16_t key);
void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache);
