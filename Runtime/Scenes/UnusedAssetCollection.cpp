#include "Runtime/Scenes/UnusedAssetCollection.h"

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/AssetReferenceHandle.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Transform/Transform.h"

namespace unusedassetdetail
{
enum CollectedClassID : int32_t
{
    kGameObjectClassID = 1,
    kComponentClassID = 2,
    kTransformClassID = 4,
    kPravixBehaviourClassID = 114,
    // Registered by no class here; never a candidate.
    kExcludedClassID = 142,
};

// Hide flag "don't unload unused asset".
constexpr uint32_t kDontUnloadHideFlag = 32;

// Marked, never scanned: their references keep nothing alive (a resource container or preload table
// lists assets without holding them).
constexpr int32_t kLeafClassIDs[] = {27, 28, 43, 78, 84, 89, 115, 117, 142, 147, 149, 150, 158, 171, 187, 188};

bool IsLeafClass(int32_t classID)
{
    for (int32_t leaf : kLeafClassIDs)
    {
        if (leaf == classID)
            return true;
    }
    return false;
}

int32_t RegisteredObjectCount()
{
    ObjectRegistryLock lock;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    return map != nullptr ? static_cast<int32_t>(map->size()) : 0;
}

float TicksToMilliseconds(uint64_t ticks)
{
    return static_cast<float>(static_cast<double>(MachTicksToNanoseconds(ticks)) * 1e-9) * 1000.0f;
}

void BuildCandidates(UnusedAssetCollectionState& state)
{
    ObjectRegistryLock lock;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    if (map == nullptr)
        return;
    state.objectCountAtStart = static_cast<int32_t>(map->size());
    state.candidates.reserve(map->size());
    map->ForEach(
        [&](int32_t, Object* object)
        {
            uint32_t word =
                static_cast<uint32_t>(object->GetTypeRecord()->classID) & UnusedAssetCandidate::kClassIDMask;
            if (object->IsPersistent())
                word |= UnusedAssetCandidate::kPersistentBit;
            if ((object->GetHideFlags() & kDontUnloadHideFlag) != 0)
                word |= UnusedAssetCandidate::kDontUnloadBit;
            state.candidates.push_back(UnusedAssetCandidate{object, word});
        });
}

bool IsComponent(const Object& object)
{
    return IsDerivedFrom(*object.GetTypeRecord(), *Tessaly::Component::GetStaticTypeRecord());
}

// Run-time game objects and transforms are never collected; run-time components are roots, and so is
// whatever is marked as never to unload.
void ScanRoots(UnusedAssetCollectionState& state)
{
    dynamic_array<UnusedAssetCandidate>& candidates = state.candidates;
    size_t n = candidates.size();
    size_t i = 0;
    while (i < n)
    {
        UnusedAssetCandidate& candidate = candidates[i];
        const int32_t classID = candidate.GetClassID();
        const bool persistent = candidate.IsPersistent();
        const bool drop = classID == kExcludedClassID ||
                          (!persistent && (classID == kGameObjectClassID || classID == kTransformClassID));
        if (drop)
        {
            candidates[i] = candidates[n - 1];
            n--;
            continue;
        }
        bool root = candidate.IsDontUnload();
        if (!persistent && classID == kPravixBehaviourClassID)
            root = root || static_cast<PravixBehaviour*>(candidate.object)->GetGameObjectPtr() != nullptr;
        else if (!persistent && IsComponent(*candidate.object))
            root = true;
        if (root)
            GenericSlowGarbageCollector::MarkIndex(static_cast<int32_t>(i), state, state.rootStack);
        i++;
    }
    candidates.resize(n);
}

void CreateObjectMapping(UnusedAssetCollectionState& state)
{
    // Twice the candidates, below the map's half-load growth point.
    state.objectMap.emplace(4 * state.candidates.size(), kMemTempAlloc);
    for (size_t i = 0; i < state.candidates.size(); i++)
    {
        const UnusedAssetCandidate& candidate = state.candidates[i];
        if (!candidate.IsMarked())
            state.objectMap->FindOrInsert(candidate.object->GetInstanceID(), static_cast<int32_t>(i));
    }
}

void MarkManagedObjectBatch(ManagedObjectPtr* objects, int32_t count, void* userData)
{
    auto& context = *static_cast<UnusedAssetMarkContext*>(userData);
    for (int32_t i = 0; i < count; i++)
        GenericSlowGarbageCollector::MarkInstanceID(ManagedObjectInstanceID(objects[i]), context);
}

void ScanPravixBehaviour(PravixBehaviour& behaviour, bool persistent, UnusedAssetMarkContext& context)
{
    if (persistent)
        GenericSlowGarbageCollector::MarkObject(behaviour.GetGameObjectPtr(), context);
    GenericSlowGarbageCollector::MarkInstanceID(behaviour.GetScriptInstanceID(), context);
    if (ManagedObjectPtr instance = GetOrCreateManagedWrapper(&behaviour))
        ManagedLivenessFromRoot(instance, context.liveness);
    CoroutineList& coroutines = behaviour.GetCoroutines();
    for (CoroutineRecord* record = coroutines.Back(); record != nullptr; record = coroutines.Before(record))
    {
        if (record->enumerator != nullptr)
            ManagedLivenessFromRoot(record->enumerator, context.liveness);
    }
}

void ScanObjectReferences(int32_t index, UnusedAssetMarkContext& context)
{
    const UnusedAssetCandidate candidate = context.state->candidates[index];
    const bool persistent = candidate.IsPersistent();
    switch (candidate.GetClassID())
    {
    case kGameObjectClassID:
        if (persistent)
        {
            auto* gameObject = static_cast<GameObject*>(candidate.object);
            for (size_t i = 0; i < gameObject->GetComponentCount(); i++)
                GenericSlowGarbageCollector::MarkObject(&gameObject->GetComponentAtIndex(i), context);
        }
        return;
    case kTransformClassID:
    {
        auto* transform = static_cast<Transform*>(candidate.object);
        if (persistent)
            GenericSlowGarbageCollector::MarkObject(transform->GetGameObjectPtr(), context);
        for (Transform* child : transform->GetChildren())
            GenericSlowGarbageCollector::MarkObject(child, context);
        GenericSlowGarbageCollector::MarkObject(transform->GetParent(), context);
        return;
    }
    case kPravixBehaviourClassID:
        if (context.state->managedScan && context.liveness != nullptr)
        {
            ScanPravixBehaviour(*static_cast<PravixBehaviour*>(candidate.object), persistent, context);
            return;
        }
        break;
    default:
        break;
    }
    candidate.object->TransferRemapPPtrs(context.transfer);
}

int32_t PopWork(UnusedAssetMarkContext& context)
{
    const int32_t index = context.workStack.back();
    context.workStack.resize(context.workStack.size() - 1);
    return index;
}

// Roots are taken from the last pushed to the first; what each one reaches is followed depth first
// before the next root.
void MarkFromRoots(UnusedAssetMarkContext& context)
{
    UnusedAssetCollectionState& state = *context.state;
    for (;;)
    {
        const int32_t k = state.rootCounter.fetch_sub(1, std::memory_order_relaxed) - 1;
        if (k >= 0)
        {
            ScanObjectReferences(state.rootStack[static_cast<size_t>(k)], context);
            context.rootsTaken++;
        }
        else if (context.workStack.size() == 0)
        {
            return;
        }
        else
        {
            ScanObjectReferences(PopWork(context), context);
        }
        while (context.workStack.size() != 0)
            ScanObjectReferences(PopWork(context), context);
    }
}

ManagedClassHandle ManagedObjectFilterClass()
{
    ScriptingManager* scripting = ScriptingManagerInstance();
    return scripting != nullptr ? scripting->ClassForNativeType(Object::GetStaticTypeRecord()) : ManagedClassHandle{};
}

void MarkObjects(UnusedAssetCollectionState& state)
{
    GameManagerTable& managers = GetGameManagerTable();
    for (int i = 0; i < kGlobalManagerCount; i++)
    {
        if (Object* manager = managers.managers[i])
            MarkRootInstanceID(manager->GetInstanceID(), state);
    }

    UnusedAssetMarkContext context(state);
    context.workStack.reserve(state.candidates.size());
    // Without a scripting manager no managed object can refer to an engine object.
    const ManagedClassHandle filter = state.managedScan ? ManagedObjectFilterClass() : ManagedClassHandle{};
    if (filter)
        context.liveness = ManagedLivenessBegin(filter, static_cast<int32_t>(state.candidates.size()),
                                                &MarkManagedObjectBatch, &context, nullptr, nullptr);
    state.rootCounter.store(static_cast<int32_t>(state.rootStack.size()), std::memory_order_relaxed);
    EngineCallbacks::Get().unusedAssetRoots.Invoke(context);
    if (context.liveness != nullptr)
        ManagedLivenessFromStatics(context.liveness);
    MarkFromRoots(context);
    if (context.liveness != nullptr)
        ManagedLivenessEnd(context.liveness);
}

void DeleteObjects(const UnusedAssetCollectionState& state)
{
    const size_t n = state.candidates.size();
    dynamic_array<int32_t> unload(kMemDynamicArray);
    dynamic_array<int32_t> scripts(kMemDynamicArray);
    unload.reserve(n);
    scripts.reserve(n);
    for (const UnusedAssetCandidate& candidate : state.candidates)
    {
        if (candidate.IsMarked())
            continue;
        unload.push_back(candidate.object->GetInstanceID());
        if (candidate.GetClassID() == kPravixBehaviourClassID)
            scripts.push_back(candidate.object->GetInstanceID());
    }
    for (int32_t instanceID : scripts)
    {
        Object* object = nullptr;
        {
            ObjectRegistryLock lock;
            InstanceIDMap* map = GetInstanceIDMapLocked();
            Object** found = map != nullptr ? map->Find(instanceID) : nullptr;
            object = found != nullptr ? *found : nullptr;
        }
        if (object != nullptr)
            static_cast<PravixBehaviour*>(object)->CallOnDisableBeforeUnload();
    }
    DestroyObjectsByInstanceIDs(unload.data(), unload.size());
}
} // namespace unusedassetdetail

int32_t GenericSlowGarbageCollector::GenerateInstanceID(int32_t oldInstanceID, uint32_t)
{
    MarkInstanceID(oldInstanceID, *m_Context);
    return oldInstanceID;
}

void GenericSlowGarbageCollector::MarkInstanceID(int32_t instanceID, UnusedAssetMarkContext& context)
{
    if (instanceID == 0)
        return;
    UnusedAssetCollectionState& state = *context.state;
    const int32_t* index = state.objectMap ? state.objectMap->Find(instanceID) : nullptr;
    if (index == nullptr || state.candidates[static_cast<size_t>(*index)].IsMarked())
        return;
    MarkIndex(*index, state, context.workStack);
}

void GenericSlowGarbageCollector::MarkObject(Object* object, UnusedAssetMarkContext& context)
{
    if (object != nullptr)
        MarkInstanceID(object->GetInstanceID(), context);
}

void GenericSlowGarbageCollector::MarkIndex(int32_t index, UnusedAssetCollectionState& state,
                                            dynamic_array<int32_t>& stack)
{
    UnusedAssetCandidate& candidate = state.candidates[static_cast<size_t>(index)];
    candidate.word |= UnusedAssetCandidate::kMarkedBit;
    if (!unusedassetdetail::IsLeafClass(candidate.GetClassID()))
        stack.push_back(index);
}

void MarkRootInstanceID(int32_t instanceID, UnusedAssetCollectionState& state)
{
    if (instanceID == 0)
        return;
    const int32_t* index = state.objectMap ? state.objectMap->Find(instanceID) : nullptr;
    if (index == nullptr || state.candidates[static_cast<size_t>(*index)].IsMarked())
        return;
    GenericSlowGarbageCollector::MarkIndex(*index, state, state.rootStack);
}

void MarkAssetReferenceStorage(UnusedAssetMarkContext& context)
{
    if (AssetReferenceStorage* storage = GetAssetReferenceStorage())
    {
        for (const auto& [instanceID, count] : storage->GetCounts())
            GenericSlowGarbageCollector::MarkInstanceID(instanceID, context);
    }
}

void CollectUnusedAssets(bool managedScan)
{
    CollectUnusedAssetsTimed(managedScan);
}

UnusedAssetPhaseTimes CollectUnusedAssetsTimed(bool managedScan)
{
    using namespace unusedassetdetail;
    const uint64_t start = MachAbsoluteTime();
    UnusedAssetCollectionState state;
    state.managedScan = managedScan;
    BuildCandidates(state);
    ScanRoots(state);
    const uint64_t mapping = MachAbsoluteTime();
    CreateObjectMapping(state);
    const uint64_t marking = MachAbsoluteTime();
    MarkObjects(state);
    const uint64_t marked = MachAbsoluteTime();
    if (RegisteredObjectCount() != state.objectCountAtStart)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
                    "crashes.");
    const uint64_t deleting = MachAbsoluteTime();
    DeleteObjects(state);
    const uint64_t end = MachAbsoluteTime();

    UnusedAssetPhaseTimes times;
    times.total = TicksToMilliseconds(end - start);
    times.findLiveObjects = TicksToMilliseconds(mapping - start);
    times.createObjectMapping = TicksToMilliseconds(marking - mapping);
    times.markObjects = TicksToMilliseconds(marked - marking);
    times.deleteObjects = TicksToMilliseconds(end - deleting);
    const int32_t now = RegisteredObjectCount();
    PrintToConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                   state.objectCountAtStart - now, now);
    PrintToConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                   "DeleteObjects: %f ms)\n\n",
                   static_cast<double>(times.total), static_cast<double>(times.findLiveObjects),
                   static_cast<double>(times.createObjectMapping), static_cast<double>(times.markObjects),
                   static_cast<double>(times.deleteObjects));
    return times;
}
