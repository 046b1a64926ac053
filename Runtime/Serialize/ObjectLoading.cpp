#include <algorithm>
#include <climits>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/AwakeQueue.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace objectloadingdetail
{
Object* FindRegistered(int32_t instanceID)
{
    ObjectRegistryLock registry;
    InstanceIDMap* map = GetInstanceIDMapLocked();
    Object** found = map != nullptr ? map->Find(instanceID) : nullptr;
    return found != nullptr ? *found : nullptr;
}
} // namespace objectloadingdetail

Object* PersistentManager::ProduceObject(SerializedFile& file, int32_t fileIndex, int64_t pathID, int32_t instanceID,
                                         ObjectCreationMode creationMode, bool mayReadScript, bool& scriptBound)
{
    scriptBound = true;
    int32_t classID = -1;
    SerializedObjectIdentifier script;
    MemLabel label = kMemBaseObject;
    if (!file.GetObjectInfo(pathID, classID, script, label))
        return nullptr;
    Object* object =
        Object::Produce(classID >= 0 ? FindTypeByClassID(classID) : nullptr, instanceID, label, creationMode);
    if (object == nullptr)
    {
        ErrorString(FormatToString("Could not produce class with ID %d.\nThis could be caused by a class being "
                                   "stripped from the build even though it is "
                                   "needed. Try disabling 'Strip Engine Code' in Player Settings.",
                                   classID)
                        .c_str());
        return nullptr;
    }
    scriptBound = BindBehaviourScript(file, fileIndex, pathID, *object, mayReadScript);
    return object;
}

bool PersistentManager::BindBehaviourScript(SerializedFile& file, int32_t fileIndex, int64_t pathID, Object& behaviour,
                                            bool mayReadScript)
{
    int32_t classID = -1;
    SerializedObjectIdentifier script;
    MemLabel label = kMemBaseObject;
    PersistentScriptingService* scripting = GetPersistentScriptingService();
    if (!file.GetObjectInfo(pathID, classID, script, label) || classID != serializedfile::kPravixBehaviourClassID ||
        script.localIdentifierInFile == 0 || scripting == nullptr)
        return true;
    const int32_t previous = m_ActiveReadFile;
    m_ActiveReadFile = fileIndex;
    const int32_t scriptID = InstanceIDFromLocalFileIDForRead(script.serializedFileIndex, script.localIdentifierInFile);
    m_ActiveReadFile = previous;
    Object* scriptObject = objectloadingdetail::FindRegistered(scriptID);
    if (scriptObject == nullptr)
        scriptObject = mayReadScript ? ReadQueuedScript(scriptID) : FindQueuedObject(scriptID, false);
    // A behaviour reached by a reference in the middle of another object's read may not read its script,
    // and a script not in memory yet would be looked up as a recursive load: it is bound when the
    // behaviour itself is read.
    if (scriptObject == nullptr && !mayReadScript)
        return false;
    scripting->SetBehaviourScript(behaviour, scriptID, scriptObject);
    return true;
}

ActivationEntry* PersistentManager::GetOrProduceQueuedObject(SerializedFile& file, int32_t fileIndex, int64_t pathID,
                                                             int32_t instanceID, bool request)
{
    ScopedMutexLock lock(m_QueueMutex);
    auto found = m_Queue.find(instanceID);
    if (found != m_Queue.end())
    {
        if (!request)
            return &found->second;
        found->second.readRequested = true;
        if (found->second.scriptBound || found->second.readCompleted)
            return &found->second;
        // Binding may queue the script, and an insert moves the queue's entries.
        const bool bound = BindBehaviourScript(file, fileIndex, pathID, *found->second.object, true);
        ActivationEntry& entry = m_Queue.find(instanceID)->second;
        entry.scriptBound = bound;
        return &entry;
    }
    // An object produced to be read now is not inside another object's read, so its script may be read.
    bool scriptBound = true;
    Object* object =
        ProduceObject(file, fileIndex, pathID, instanceID, kCreateObjectFromNonMainThread, request, scriptBound);
    if (object == nullptr)
        return nullptr;
    ActivationEntry& entry = m_Queue[instanceID];
    entry.instanceID = instanceID;
    entry.object = object;
    entry.readRequested = request;
    entry.scriptBound = scriptBound;
    return &entry;
}

void PersistentManager::CompleteQueuedObject(int32_t instanceID, const TypeTree* tree, bool converted)
{
    ScopedMutexLock lock(m_QueueMutex);
    auto found = m_Queue.find(instanceID);
    if (found == m_Queue.end())
        return;
    found->second.object->PostLoadPrepare();
    found->second.storedTree = tree;
    found->second.converted = converted;
    found->second.readCompleted = true;
    if (m_LoadProgress != nullptr)
        m_LoadProgress->ObjectLoaded(*found->second.object);
}

void PersistentManager::ReadQueued(SerializedFile& file, int32_t fileIndex, int64_t pathID, ActivationEntry& entry)
{
    const int32_t instanceID = entry.instanceID;
    Object* object = entry.object;
    // A script is read in the middle of the read of the file that names it.
    const int32_t previous = m_ActiveReadFile;
    m_ActiveReadFile = fileIndex;
    const TypeTree* tree = nullptr;
    bool converted = false;
    file.ReadObject(pathID, 1, true, &tree, &converted, *object);
    m_ActiveReadFile = previous;
    CompleteQueuedObject(instanceID, tree, converted);
}

Object* PersistentManager::ReadQueuedScript(int32_t scriptID)
{
    bool readAsked = false;
    {
        ScopedMutexLock queue(m_QueueMutex);
        const auto found = m_Queue.find(scriptID);
        readAsked = found != m_Queue.end() && found->second.readRequested;
    }
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(scriptID, identifier))
        return nullptr;
    SerializedFile* file = FileOfIdentifier(identifier);
    if (file == nullptr)
        return nullptr;
    ActivationEntry* entry = GetOrProduceQueuedObject(*file, identifier.serializedFileIndex,
                                                      identifier.localIdentifierInFile, scriptID, true);
    if (entry == nullptr)
        return nullptr;
    Object* script = entry->object;
    // An entry whose read was asked for is read already or being read further up this thread's stack.
    if (!readAsked)
        ReadQueued(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile, *entry);
    return script;
}

Object* PersistentManager::LoadObjectInternal(int32_t instanceID)
{
    ScopedMutexLock lock(m_Mutex);
    {
        ScopedMutexLock queue(m_QueueMutex);
        const auto found = m_Queue.find(instanceID);
        if (found != m_Queue.end() && found->second.readRequested)
            return found->second.object;
    }
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* file = FileOfIdentifier(identifier);
    if (file == nullptr)
        return nullptr;
    ActivationEntry* entry = GetOrProduceQueuedObject(*file, identifier.serializedFileIndex,
                                                      identifier.localIdentifierInFile, instanceID, true);
    if (entry == nullptr)
        return nullptr;
    Object* object = entry->object;
    ReadQueued(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile, *entry);
    return object;
}

Object* PersistentManager::LoadObject(int32_t instanceID)
{
    if (Object* object = TakeCompletedQueuedObject(instanceID))
    {
        AwakeQueue taken(kMemTempAlloc);
        TakeComponentsItDoesNotList(*object, taken);
        IntegrateTaken(*object, taken);
        return object;
    }

    ScopedMutexLock lock(m_Mutex);
    if (m_ActiveReadFile != -1)
    {
        ErrorString("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                    "(Constructors of C# classes may not load "
                    "objects either. See stacktrace.)");
        return nullptr;
    }
    Object* object = LoadObjectInternal(instanceID);
    if (object != nullptr)
        IntegrateAllQueuedObjects();
    return object;
}

Object* PersistentManager::PreallocateObject(int32_t instanceID)
{
    if (Object* object = objectloadingdetail::FindRegistered(instanceID))
        return object;
    if (Object* object = FindQueuedObject(instanceID, false))
        return object;
    ScopedMutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    SerializedFile* file = FileOfIdentifier(identifier);
    if (file == nullptr)
        return nullptr;
    ActivationEntry* entry = GetOrProduceQueuedObject(*file, identifier.serializedFileIndex,
                                                      identifier.localIdentifierInFile, instanceID, false);
    return entry != nullptr ? entry->object : nullptr;
}

void PersistentManager::LoadRemainingQueuedObjects()
{
    for (;;)
    {
        dynamic_array<int32_t> pending(kMemTempAlloc);
        pending.reserve(100);
        {
            ScopedMutexLock queue(m_QueueMutex);
            for (const auto& item : m_Queue)
            {
                if (!item.second.readRequested)
                    pending.push_back(item.first);
            }
        }
        if (pending.empty())
            return;
        for (int32_t instanceID : pending)
        {
            // An object that cannot be read must not keep the loop going.
            if (LoadObjectInternal(instanceID) == nullptr)
            {
                ScopedMutexLock queue(m_QueueMutex);
                auto found = m_Queue.find(instanceID);
                if (found != m_Queue.end() && !found->second.readRequested)
                {
                    Object::DeleteUnregistered(found->second.object);
                    m_Queue.erase(found);
                }
            }
        }
    }
}

void PersistentManager::IntegrateQueue()
{
    AwakeQueue awake(kMemTempAlloc);
    {
        ScopedMutexLock queue(m_QueueMutex);
        for (const auto& item : m_Queue)
        {
            if (item.second.object != nullptr)
                awake.Add(*item.second.object);
        }
        m_Queue.clear();
    }
    awake.RegisterObjects();
    awake.CheckConsistencyOfAll();
    awake.AwakeAll();
    awake.Clear();
}

void PersistentManager::IntegrateAllQueuedObjects()
{
    ScopedMutexLock lock(m_Mutex);
    for (;;)
    {
        {
            ScopedMutexLock queue(m_QueueMutex);
            if (m_Queue.empty())
                return;
        }
        LoadRemainingQueuedObjects();
        IntegrateQueue();
    }
}

void PersistentManager::ClearLoadedIDs(dynamic_array<int32_t>& instanceIDs)
{
    dynamic_array<int32_t> queued(kMemTempAlloc);
    CollectQueuedInstanceIDs(queued);
    std::sort(queued.begin(), queued.end());
    for (int32_t& id : instanceIDs)
    {
        if (id != 0 && std::binary_search(queued.begin(), queued.end(), id))
            id = 0;
    }
    ClearLoadedInstanceIDs(instanceIDs.data(), instanceIDs.size());
}

void PersistentManager::LoadObjectsThreaded(const int32_t* instanceIDs, size_t count, LoadProgress* progress)
{
    ScopedMutexLock lock(m_Mutex);
    ScopedMutexLock integration(m_IntegrationMutex);
    LoadProgress* const outerProgress = m_LoadProgress;
    m_LoadProgress = progress;
    dynamic_array<int32_t> ids(kMemTempAlloc);
    ids.reserve(count);
    for (size_t i = 0; i < count; i++)
        ids.push_back(instanceIDs[i]);
    ClearLoadedIDs(ids);
    for (int32_t instanceID : ids)
    {
        if (instanceID == 0)
            continue;
        SerializedObjectIdentifier identifier;
        if (!InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
            continue;
        SerializedFile* file = FileOfIdentifier(identifier);
        if (file == nullptr)
            continue;
        // A script read earlier for a behaviour of this load is not read twice.
        ActivationEntry* entry = GetOrProduceQueuedObject(*file, identifier.serializedFileIndex,
                                                          identifier.localIdentifierInFile, instanceID, true);
        if (entry != nullptr && !entry->readCompleted)
            ReadQueued(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile, *entry);
    }
    LoadRemainingQueuedObjects();
    m_LoadProgress = outerProgress;
}

int PersistentManager::LoadFileCompletelyThreaded(const char* path, const int64_t* pathIDs,
                                                  dynamic_array<int32_t>& instanceIDs, int count, uint32_t options,
                                                  LoadProgress* progress)
{
    ScopedMutexLock lock(m_Mutex);
    ScopedMutexLock integration(m_IntegrationMutex);
    const int32_t fileIndex = InsertPathName(path, true);
    if (fileIndex < 0)
        return 1;
    SerializedFile* file = GetStream(fileIndex).stream;
    if (file == nullptr)
        return 1;
    dynamic_array<int64_t> collected(kMemTempAlloc);
    if (count == -1)
    {
        CollectPathIDs(path, collected);
        pathIDs = collected.data();
        count = static_cast<int>(collected.size());
        if (progress != nullptr)
            progress->total += static_cast<float>(count);
    }
    LoadProgress* const outerProgress = m_LoadProgress;
    m_LoadProgress = progress;
    instanceIDs.clear();
    instanceIDs.resize_fill(static_cast<size_t>(count), 0);
    const bool preallocated = (options & 1) != 0;
    if (preallocated)
    {
        int64_t largest = 0;
        for (int i = 0; i < count; i++)
            largest = std::max(largest, pathIDs[i]);
        const int64_t first = int64_t(m_HighestInstanceID) + 2;
        const int64_t last = first + 2 * largest;
        // The whole range must be representable: refuse a file whose path ids would overflow it.
        if (largest < 0 || last > INT32_MAX - 2)
        {
            ErrorString(FormatToString("The path ids of '%s' are too large to load as one range.", path).c_str());
            m_LoadProgress = outerProgress;
            return 1;
        }
        m_HighestInstanceID = static_cast<int32_t>(last);
        m_Range = PreallocatedRange{static_cast<int32_t>(first), static_cast<int32_t>(last), fileIndex};
        for (int i = 0; i < count; i++)
            instanceIDs[i] = pathIDs[i] >= 0 ? static_cast<int32_t>(first + 2 * pathIDs[i]) : 0;
    }
    else
    {
        for (int i = 0; i < count; i++)
            instanceIDs[i] = SerializedObjectIdentifierToInstanceID(SerializedObjectIdentifier{fileIndex, pathIDs[i]});
        ClearLoadedIDs(instanceIDs);
    }
    if (!(preallocated && count == 0))
    {
        m_ActiveReadFile = fileIndex;
        for (int i = 0; i < count; i++)
        {
            if (instanceIDs[i] == 0)
                continue;
            ActivationEntry* entry = GetOrProduceQueuedObject(*file, fileIndex, pathIDs[i], instanceIDs[i], true);
            // A script read earlier for a behaviour of this file is not read twice.
            if (entry == nullptr || entry->readCompleted)
                continue;
            const int32_t instanceID = entry->instanceID;
            Object* object = entry->object;
            const TypeTree* tree = nullptr;
            bool converted = false;
            file->ReadObject(pathIDs[i], 1, !preallocated, &tree, &converted, *object);
            CompleteQueuedObject(instanceID, tree, converted);
        }
    }
    m_ActiveReadFile = -1;
    LoadRemainingQueuedObjects();
    m_LoadProgress = outerProgress;
    if (preallocated)
        m_Range = PreallocatedRange{};
    return 0;
}

int32_t PersistentManager::LoadFileCompletely(const char* path)
{
    ScopedMutexLock lock(m_Mutex);
    dynamic_array<int32_t> ids(kMemTempAlloc);
    const int result = LoadFileCompletelyThreaded(path, nullptr, ids, -1, 0);
    IntegrateQueue();
    return result;
}

// The queue's lock is taken before the registry's, as everywhere in loading; code that holds the
// registry must not wait for the queue.
Object* PersistentManager::TakeCompletedQueuedObject(int32_t instanceID)
{
    ScopedMutexLock queue(m_QueueMutex);
    const auto found = m_Queue.find(instanceID);
    if (found == m_Queue.end() || !found->second.readCompleted)
        return nullptr;
    Object* object = found->second.object;
    m_Queue.erase(found);
    ObjectRegistryLock registry;
    Object::RegisterLoadedInstance(object);
    return object;
}

void PersistentManager::TakeComponentsItDoesNotList(Object& object, AwakeQueue& taken)
{
    auto* gameObject = dynamic_cast<GameObject*>(&object);
    if (gameObject == nullptr || gameObject->FindTransform() != nullptr)
        return;
    {
        ScopedMutexLock queue(m_QueueMutex);
        dynamic_array<int32_t> takenIDs(kMemTempAlloc);
        for (const auto& item : m_Queue)
        {
            auto* component = dynamic_cast<Tessaly::Component*>(item.second.object);
            if (item.second.readCompleted && component != nullptr && component->GetGameObjectPtr() == gameObject &&
                gameObject->GetComponentIndex(component) < 0)
            {
                taken.Add(*component);
                takenIDs.push_back(item.first);
            }
        }
        for (int32_t instanceID : takenIDs)
            m_Queue.erase(instanceID);
    }
    taken.RegisterObjects();
}

void PersistentManager::IntegrateTaken(Object& object, AwakeQueue& taken)
{
    // A loaded object is checked before it awakes, so that a damaged file's links are repaired before
    // anything follows them. The components a game object does not list are listed again by their own
    // checks first: the game object's check then finds its transform instead of adding a second one.
    taken.CheckConsistencyOfAll();
    object.CheckConsistency();
    object.AwakeAfterLoad(kDidLoadThreaded);
    taken.AwakeAll();
    taken.Clear();
}

void PersistentManager::IntegrateObject(int32_t instanceID)
{
    Object* object = TakeCompletedQueuedObject(instanceID);
    AwakeQueue taken(kMemTempAlloc);
    if (object != nullptr)
        TakeComponentsItDoesNotList(*object, taken);
    m_IntegrationMutex.Unlock();
    if (object != nullptr)
        IntegrateTaken(*object, taken);
}

void PersistentManager::IntegrateObjects(const int32_t* instanceIDs, size_t count, AwakeQueue& queue)
{
    queue.Reserve(count);
    ScopedMutexLock lock(m_QueueMutex);
    for (size_t i = 0; i < count; i++)
    {
        auto found = m_Queue.find(instanceIDs[i]);
        if (found == m_Queue.end())
            continue;
        if (found->second.object != nullptr)
            queue.Add(*found->second.object);
        m_Queue.erase(found);
    }
}

void PersistentManager::CollectQueuedInstanceIDs(dynamic_array<int32_t>& result)
{
    AwakeQueue awake(kMemTempAlloc);
    {
        ScopedMutexLock lock(m_QueueMutex);
        for (const auto& item : m_Queue)
        {
            if (item.second.object != nullptr)
                awake.Add(*item.second.object);
        }
    }
    for (int bucket = 0; bucket < AwakeQueue::kBucketCount; bucket++)
    {
        for (const AwakeQueue::Item& item : awake.Bucket(bucket))
            result.push_back(item.instanceID);
    }
}

Object* PersistentManager::FindQueuedObject(int32_t instanceID, bool completedOnly)
{
    ScopedMutexLock lock(m_QueueMutex);
    const auto found = m_Queue.find(instanceID);
    if (found == m_Queue.end() || (completedOnly && !found->second.readCompleted))
        return nullptr;
    return found->second.object;
}

Object* PersistentManager::ResolveForThreadedLoad(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = objectloadingdetail::FindRegistered(instanceID))
        return object;
    return PreallocateObject(instanceID);
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    ScopedMutexLock lock(m_Mutex);
    SerializedObjectIdentifier identifier;
    if (!InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identifier))
    {
        ErrorStringObject("Trying to reload asset from disk that is not stored on disk", object.GetInstanceID());
        return false;
    }
    SerializedFile* file = FileOfIdentifier(identifier);
    if (file == nullptr)
    {
        ErrorStringObject("Trying to reload asset but can't find object on disk", object.GetInstanceID());
        return false;
    }
    m_ActiveReadFile = identifier.serializedFileIndex;
    file->ReadObject(identifier.localIdentifierInFile, 1, true, nullptr, nullptr, object);
    object.PostLoadPrepare();
    m_ActiveReadFile = -1;
    object.AwakeAfterLoad(kDidLoadThreaded);
    IntegrateAllQueuedObjects();
    return true;
}

void PersistentManager::AwakeObjectsInQueueOrder(const int32_t* instanceIDs, size_t count, AwakeMode awakeMode)
{
    AwakeQueue awake(kMemTempAlloc);
    awake.Reserve(count);
    for (size_t i = 0; i < count; i++)
    {
        if (Object* object = objectloadingdetail::FindRegistered(instanceIDs[i]))
            awake.Add(*object);
    }
    awake.AwakeForActivation(awakeMode, false);
    awake.Clear();
}
