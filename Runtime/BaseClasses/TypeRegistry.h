#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/OpenAddressingMap.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/ReadWriteLock.h"

// Collects the class records, numbers them so that a class's subtree is one index range, and answers
// lookups by class id and name. Registration, numbering and the hooks run on the main thread during
// start-up and clean-up; afterwards the records and maps are only read, from any thread. Placeholder
// records are the one thing that changes later; their map has its own reader-writer lock.
class TypeRegistry
{
public:
    static constexpr int32_t kMaxObjectClassID = 364;
    static constexpr int32_t kFirstNonObjectClassID = 100000;
    static constexpr int32_t kNonObjectTypeCount = 12;
    static constexpr int32_t kMaxRuntimeTypes = 1024;

    struct RuntimeRange
    {
        int32_t runtimeTypeIndex;
        int32_t descendantCount;
    };

    // The root is the record placed first when numbering (Object's in the engine).
    explicit TypeRegistry(ClassTypeRecord* root);
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    void RegisterClass(const ClassRegistration& registration);
    void RegisterNonObjectType(int32_t classID, ClassTypeRecord* record, const char* name, const char* nameSpace);
    void InitializeAllTypes();

    void CallStaticInitializers() const;
    void CallPostInitializers() const;
    void CallStaticCleanups() const;

    const ClassTypeRecord* FindTypeByClassID(int32_t classID) const;
    const ClassTypeRecord* FindTypeByName(const char* name, bool caseInsensitive) const;
    // The record with the runtime type index, or null.
    const ClassTypeRecord* FindTypeByRuntimeIndex(int32_t runtimeTypeIndex) const;
    int32_t GetRuntimeTypeCount() const { return m_RuntimeTypeCount; }
    int32_t GetHighestClassID() const { return m_HighestClassID; }
    const ClassTypeRecord* GetRoot() const { return m_Root; }

    void FindAllDerivedClasses(const ClassTypeRecord& type, dynamic_array<const ClassTypeRecord*>& result,
                               bool onlyConcrete) const;
    void FindAllDerivedClassIDs(int32_t classID, dynamic_array<int32_t>& result, bool onlyConcrete) const;

    // A record for a class id that no class registers; any thread.
    const ClassTypeRecord* GetPlaceholderType(int32_t classID);
    void SetClassFlag(int32_t classID);

    // (index, count) of a class id in one read; null for ids outside 0-364 and 100000-100011.
    const RuntimeRange* GetRuntimeRange(int32_t classID) const;

private:
    struct Hooks
    {
        ClassHook staticInitialize = nullptr;
        ClassHook postInitialize = nullptr;
        ClassHook staticCleanup = nullptr;
    };

    ClassTypeRecord* m_Root;
    int32_t m_HighestClassID = -1;
    dynamic_array<RuntimeRange> m_ObjectRanges;
    RuntimeRange m_NonObjectRanges[kNonObjectTypeCount];
    const ClassTypeRecord* m_RuntimeTypes[kMaxRuntimeTypes] = {};
    int32_t m_RuntimeTypeCount = 0;
    dynamic_array<Hooks> m_Hooks;
    OpenAddressingMap<const char*, ClassTypeRecord*, ClassNameKeyTraits> m_NameMap;
    OpenAddressingMap<int32_t, ClassTypeRecord*, ClassIDKeyTraits> m_ClassIDMap;
    // The lock of the placeholder map: readers share it, a writer excludes all.
    ReadWriteLock m_PlaceholderLock;
    OpenAddressingMap<int32_t, ClassTypeRecord*, ClassIDKeyTraits> m_PlaceholderMap;
};

// The engine's registry: created by the object model's initialise step, destroyed at clean-up.
TypeRegistry& GetTypeRegistry();

const ClassTypeRecord* FindTypeByClassID(int32_t classID);
const ClassTypeRecord* FindTypeByName(const char* name, bool caseInsensitive = false);
int32_t ClassIDFromName(const char* name);

// The object model's initialise and clean-up steps.
void CreateGlobalTypeRegistry(ClassTypeRecord* root);
void DestroyGlobalTypeRegistry();
