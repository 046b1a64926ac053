#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Serialize/SerializedFile.h"

class AwakeQueue;
struct LoadProgress;

// Whether an object that stops being persistent is recorded in its file's destroyed list, which keeps
// it from loading again from that file.
enum UnpersistMode : int
{
    kUnpersistForget = 0,
    kUnpersistRecordDestroyed = 1,
};

// One file index's slot: the open file (null while closed) and what outlives its opening.
struct StreamNameSpace
{
    SerializedFile* stream = nullptr;
    int64_t highestPathID = 0;
    std::unique_ptr<std::vector<int64_t>> destroyed;
    int32_t loadResult = 0;
    // The system's error number (errno) of the last failed attempt to open the file, 0 otherwise.
    int32_t openError = 0;
};

// An object of the activation queue: produced, maybe read, not yet integrated.
struct ActivationEntry
{
    int32_t instanceID = 0;
    const TypeTree* storedTree = nullptr;
    Object* object = nullptr;
    bool converted = false;
    bool readCompleted = false;
    bool readRequested = false;
    // False while a behaviour produced in another object's read still waits for its script.
    bool scriptBound = true;
};

// Knows every serialized file by index, opens them on demand, maps instance ids to (file index, path
// id) and back, and loads objects. Its locks and their order are stated where they are declared.
class PersistentManager : public PersistentManagerService
{
public:
    static constexpr size_t kCacheSize = 7168;

    PersistentManager();
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    virtual int32_t InsertFileIdentifier(const FileIdentifier& identifier, bool create) = 0;
    virtual int32_t InsertPathName(const char* path, bool create) = 0;
    virtual std::string PathIDToPathName(int32_t fileIndex) = 0;
    virtual FileIdentifier PathIDToFileIdentifier(int32_t fileIndex) = 0;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // Files. The caller holds the main lock for GetStream.
    StreamNameSpace& GetStream(int32_t fileIndex);
    SerializedFile* GetSerializedFile(const char* path);
    bool LoadNamedStream(const char* name, const char* realPath, uint32_t options, uint32_t baseOffset,
                         int64_t availableSize);
    void UnloadStream(const char* path, bool freeDestroyedList);
    void UnloadUnusedStreams();
    bool IsStreamLoaded(const char* path);
    bool IsNamedStreamLoaded(const char* name);
    std::string GetLoadError(const char* path);
    void SetPathRemap(const char* path, const char* realPath);

    // Identifiers.
    int32_t GetInstanceIDFromPathAndFileID(const char* path, int64_t pathID);
    const ClassTypeRecord* GetSerializedTypeAtPath(const char* path, int64_t pathID);
    const ClassTypeRecord* GetSerializedTypeOfInstanceID(int32_t instanceID);
    void CollectPathIDs(const char* path, dynamic_array<int64_t>& result);
    void CollectPathIDsAndTypes(const char* path, dynamic_array<int64_t>& pathIDs,
                                std::vector<const ClassTypeRecord*>& types);
    // The ids mapped to the file whose objects are registered now.
    void GetLoadedInstanceIDsAtPath(const char* path, std::set<int32_t>& result);
    // Destroys those objects under the object registry's lock, taken inside the manager's main and
    // queue locks: a destruction that loads or forgets an object re-enters locks already held in order.
    void DestroyLoadedObjectsAtPath(const char* path);
    bool IsObjectAvailable(int32_t instanceID);
    void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode);
    bool RemoveMappingsOfFile(const char* path);
    // Within an object read (the main lock is held): file id 0 is the file being read.
    int32_t InstanceIDFromLocalFileIDForRead(int32_t fileID, int64_t pathID);
    void LocalFileIDFromInstanceIDForWrite(int32_t instanceID, int32_t& fileID, int64_t& pathID);
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier);
    // 0 when the file index is -1 or no id is left for the path id.
    int32_t SerializedObjectIdentifierToInstanceID(const SerializedObjectIdentifier& identifier);
    void RemoveInstanceID(int32_t instanceID);

    // Loading and activation.
    Object* LoadObject(int32_t instanceID) override;
    Object* PreallocateObject(int32_t instanceID);
    // Loading-thread side: reads the listed objects and leaves them queued. Every object read counts
    // in the progress, when there is one.
    void LoadObjectsThreaded(const int32_t* instanceIDs, size_t count, LoadProgress* progress = nullptr);
    // The object model's form: reads them and integrates everything queued (main thread).
    void LoadObjects(const int32_t* instanceIDs, size_t count) override
    {
        LoadObjectsThreaded(instanceIDs, count);
        IntegrateAllQueuedObjects();
    }
    // 0 success, 1 the file cannot be opened. Loading-thread side: leaves the objects queued. Asked for
    // all objects (count -1) it adds their number to the progress total.
    int LoadFileCompletelyThreaded(const char* path, const int64_t* pathIDs, dynamic_array<int32_t>& instanceIDs,
                                   int count, uint32_t options, LoadProgress* progress = nullptr);
    // The main thread integrates loaded objects one at a time under this mutex, taken only by a
    // try-lock so that it never waits for the loading thread, which holds it while it reads.
    bool TryLockIntegration() { return m_IntegrationMutex.TryLock(); }
    // Called with the integration mutex held: registers and awakens the loaded object, releasing the
    // mutex before the awake. Objects no longer queued are passed over.
    void IntegrateObject(int32_t instanceID);
    int32_t LoadFileCompletely(const char* path) override;
    void IntegrateAllQueuedObjects();
    void IntegrateObjects(const int32_t* instanceIDs, size_t count, AwakeQueue& queue);
    void CollectQueuedInstanceIDs(dynamic_array<int32_t>& result);
    Object* FindQueuedObject(int32_t instanceID, bool completedOnly);
    bool ReloadFromDisk(Object& object) override;

    // The rest of the object model's service.
    bool CanLoadInstanceID(int32_t instanceID) override { return IsObjectAvailable(instanceID); }
    bool IsObjectOnDisk(int32_t instanceID) override;
    Object* FindObjectOfRunningLoad(int32_t instanceID) override { return FindQueuedObject(instanceID, true); }
    Object* ResolveForThreadedLoad(int32_t instanceID) override;
    void ForgetInstanceID(int32_t instanceID, bool recordAsDestroyed) override
    {
        MakeObjectUnpersistent(instanceID, recordAsDestroyed ? kUnpersistRecordDestroyed : kUnpersistForget);
    }
    int32_t InstanceIDFromFileAndLocalID(int32_t fileID, int64_t pathID) override
    {
        return InstanceIDFromLocalFileIDForRead(fileID, pathID);
    }
    void FileAndLocalIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        LocalFileIDFromInstanceIDForWrite(instanceID, fileID, pathID);
    }
    int32_t InstanceIDFromPathAndLocalID(const char* path, int64_t localID) override
    {
        return GetInstanceIDFromPathAndFileID(path, localID);
    }
    void AwakeObjectsInQueueOrder(const int32_t* instanceIDs, size_t count, AwakeMode awakeMode) override;

    int32_t GetHighestMappedInstanceID() const { return m_HighestInstanceID; }

protected:
    // Called by InsertPathName of the concrete manager for a new index.
    void AddStreamSlot();

private:
    struct PreallocatedRange
    {
        int32_t first = 0;
        int32_t last = 0;
        int32_t fileIndex = -1;
    };

    void RegisterStream(int32_t fileIndex);
    void CloseStream(StreamNameSpace& stream, int32_t fileIndex, bool freeDestroyedList);
    bool IsDestroyed(const StreamNameSpace& stream, int64_t pathID) const;
    // The open file that holds the live path id, or null.
    SerializedFile* FileOfIdentifier(const SerializedObjectIdentifier& identifier);

    // mayReadScript: a behaviour's script that this load has not read yet is read first (see
    // ReadQueuedScript); without it, only a script already loaded or queued is bound, and scriptBound
    // says whether the behaviour still waits for one.
    Object* ProduceObject(SerializedFile& file, int32_t fileIndex, int64_t pathID, int32_t instanceID,
                          ObjectCreationMode creationMode, bool mayReadScript, bool& scriptBound);
    // Hands a behaviour the script its object info names; false when the script has to wait for a read
    // that mayReadScript does not allow.
    bool BindBehaviourScript(SerializedFile& file, int32_t fileIndex, int64_t pathID, Object& behaviour,
                             bool mayReadScript);
    ActivationEntry* GetOrProduceQueuedObject(SerializedFile& file, int32_t fileIndex, int64_t pathID,
                                              int32_t instanceID, bool request);
    void CompleteQueuedObject(int32_t instanceID, const TypeTree* tree, bool converted);
    void ReadQueued(SerializedFile& file, int32_t fileIndex, int64_t pathID, ActivationEntry& entry);
    // The script a behaviour being produced names, read now unless this load has asked for it already:
    // the behaviour's fields follow its script's class, so the script is read before the behaviour is.
    // Null when the script cannot be loaded.
    Object* ReadQueuedScript(int32_t scriptID);
    Object* LoadObjectInternal(int32_t instanceID);
    void LoadRemainingQueuedObjects();
    void IntegrateQueue();
    // A queued object whose read completed, taken off the queue and registered; null otherwise.
    Object* TakeCompletedQueuedObject(int32_t instanceID);
    // For a game object that lists no transform (a damaged file): the completed queued components that
    // name it and that it does not list, taken off the queue and registered into the awake queue.
    void TakeComponentsItDoesNotList(Object& object, AwakeQueue& taken);
    // Checks and awakes an object taken off the queue, the components taken with it checked first.
    static void IntegrateTaken(Object& object, AwakeQueue& taken);
    // Ids already queued or registered become 0.
    void ClearLoadedIDs(dynamic_array<int32_t>& instanceIDs);

    std::vector<StreamNameSpace> m_Streams;
    std::vector<std::map<int32_t, int32_t>> m_GlobalToLocal;
    std::vector<std::map<int32_t, int32_t>> m_LocalToGlobal;
    std::map<SerializedObjectIdentifier, int32_t> m_IdentifierToInstance;
    std::map<int32_t, SerializedObjectIdentifier> m_InstanceToIdentifier;
    int32_t m_HighestInstanceID = 0;
    PreallocatedRange m_Range;
    std::map<std::string, std::string> m_PathRemaps;
    int32_t m_ActiveReadFile = -1;
    int32_t m_ActiveWriteFile = -1;
    // Lock order, outermost first: m_Mutex (files, maps, remapper; a loading thread holds it for a whole
    // file), m_IntegrationMutex, m_QueueMutex, m_NamesMutex, then the object registry's lock. Nothing of
    // the manager is first locked while the registry's lock is held: work that holds the registry across
    // what may reach the manager (destructions, loads) takes the manager's locks before it.
    EngineMutex m_Mutex;
    EngineMutex m_QueueMutex;
    google::dense_hash_map<int32_t, ActivationEntry> m_Queue;
    EngineMutex m_NamesMutex;
    EngineMutex m_IntegrationMutex;
    // The running threaded load's progress; read and written under the main lock.
    LoadProgress* m_LoadProgress = nullptr;
    std::set<std::string> m_LoadedStreamNames;
};

// Keys paths without regard to ASCII case; answers each path in the form first inserted.
class PathNamePersistentManager : public PersistentManager
{
public:
    int32_t InsertFileIdentifier(const FileIdentifier& identifier, bool create) override
    {
        return InsertPathName(identifier.pathName.c_str(), create);
    }
    int32_t InsertPathName(const char* path, bool create) override;
    std::string PathIDToPathName(int32_t fileIndex) override;
    FileIdentifier PathIDToFileIdentifier(int32_t fileIndex) override;

private:
    std::map<std::string, int32_t> m_Indices;
    std::vector<std::string> m_Paths;
};

// The engine's one manager: created and registered as the object model's persistent manager.
void InitPersistentManager();
PersistentManager* PersistentManagerInstance();
void CleanupPersistentManager();
