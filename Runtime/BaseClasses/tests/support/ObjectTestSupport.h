#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"

// Test classes for every object-layer test binary, registered beside the engine's own before numbering.
// NewGameObject needs a transform class registered as class 4: the stand-in or the engine's own.

// Records what the object model calls on it.
class TestComponent : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(TestComponent)

public:
    TestComponent(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    ~TestComponent() override { s_Destroyed.fetch_add(1); }
    void AwakeAfterLoad(AwakeMode awakeMode) override { awakeModes.push_back(awakeMode); }
    void OnDeactivate(DeactivateOperation operation) override { deactivations.push_back(operation); }
    void OnRemovedFromGameObject() override { removedCount++; }
    int32_t GetSupportedMessageMask() const override { return mask; }
    void SupportedMessagesChanged(int32_t newMask) override { maskChanges.push_back(newMask); }
    void CleanupBeforeDestroy() override { cleanupCalls++; }

    std::vector<int> awakeModes;
    std::vector<int> deactivations;
    std::vector<int32_t> maskChanges;
    std::vector<std::pair<int32_t, int64_t>> messages;
    int removedCount = 0;
    int cleanupCalls = 0;
    int32_t mask = 0;
    static std::atomic<int> s_Destroyed;
};

// A receiver, a class that inherits its handlers and one that overrides one of them.
class TestReceiver : public TestComponent
{
    TESSALY_DECLARE_OBJECT_CLASS(TestReceiver)

public:
    TestReceiver(MemLabel label, ObjectCreationMode creationMode) : TestComponent(label, creationMode) {}
};

class TestDerivedReceiver : public TestReceiver
{
    TESSALY_DECLARE_OBJECT_CLASS(TestDerivedReceiver)

public:
    TestDerivedReceiver(MemLabel label, ObjectCreationMode creationMode) : TestReceiver(label, creationMode) {}
};

class TestOverridingReceiver : public TestReceiver
{
    TESSALY_DECLARE_OBJECT_CLASS(TestOverridingReceiver)

public:
    TestOverridingReceiver(MemLabel label, ObjectCreationMode creationMode) : TestReceiver(label, creationMode) {}
};

// A component class that scripts drive through one generic handler.
class TestScriptBehaviour : public TestComponent
{
    TESSALY_DECLARE_OBJECT_CLASS(TestScriptBehaviour)

public:
    TestScriptBehaviour(MemLabel label, ObjectCreationMode creationMode) : TestComponent(label, creationMode) {}
};

// A component with a reference of its own, for copying and remapping.
class TestLinkComponent : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(TestLinkComponent)

public:
    TestLinkComponent(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    PPtr<Tessaly::Component> target;
};

// An asset that carries nothing but its name.
class TestNamedAsset : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(TestNamedAsset)

public:
    TestNamedAsset(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode) {}
};

// A global manager of any of the core names, and the preload data.
class TestGlobalManager : public GlobalGameManager
{
public:
    TestGlobalManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode) {}
};

#define TEST_MANAGER_CLASS(Name)                                                                                       \
    class Name : public TestGlobalManager                                                                              \
    {                                                                                                                  \
        TESSALY_DECLARE_OBJECT_CLASS(Name)                                                                             \
                                                                                                                       \
    public:                                                                                                            \
        Name(MemLabel label, ObjectCreationMode creationMode) : TestGlobalManager(label, creationMode) {}              \
    };

TEST_MANAGER_CLASS(PlayerSettings)
TEST_MANAGER_CLASS(InputManager)
TEST_MANAGER_CLASS(BuildSettings)
TEST_MANAGER_CLASS(GraphicsSettings)
TEST_MANAGER_CLASS(QualitySettings)
TEST_MANAGER_CLASS(RuntimeInitializeOnLoadManager)
TEST_MANAGER_CLASS(TimeManager)
TEST_MANAGER_CLASS(PreloadData)

// The fake persistent manager: objects of files are produced on demand from their (path, local id).
class FakePersistentManager : public PersistentManagerService
{
public:
    FakePersistentManager() { SetPersistentManagerService(this); }
    ~FakePersistentManager() override;

    // The object with the local id in the file is of the class; returns its positive id.
    int32_t AddFileObject(const std::string& path, int64_t localID, const ClassTypeRecord* type);

    Object* LoadObject(int32_t instanceID) override;
    bool CanLoadInstanceID(int32_t instanceID) override { return m_Types.count(instanceID) != 0; }
    Object* FindObjectOfRunningLoad(int32_t instanceID) override
    {
        (void)instanceID;
        return nullptr;
    }
    Object* ResolveForThreadedLoad(int32_t instanceID) override;
    void ForgetInstanceID(int32_t instanceID, bool recordAsDestroyed) override;
    int32_t InstanceIDFromFileAndLocalID(int32_t fileID, int64_t pathID) override
    {
        (void)pathID;
        return fileID;
    }
    void FileAndLocalIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        fileID = instanceID;
        pathID = 0;
    }
    int32_t InstanceIDFromPathAndLocalID(const char* path, int64_t localID) override;
    void LoadObjects(const int32_t* instanceIDs, size_t count) override;
    int32_t LoadFileCompletely(const char* path) override;
    void AwakeObjectsInQueueOrder(const int32_t* instanceIDs, size_t count, AwakeMode awakeMode) override;
    bool IsObjectOnDisk(int32_t instanceID) override { return m_Types.count(instanceID) != 0; }
    // An object of a file is read again with rereader (when set), prepared and awakened as a load does.
    bool ReloadFromDisk(Object& object) override;

    std::function<void(Object&)> rereader;
    std::vector<int32_t> reloaded;
    std::vector<std::pair<int32_t, bool>> forgotten;
    std::vector<int32_t> loadedObjects;
    std::vector<std::string> completedFiles;
    int32_t fileStatus = 0;
    int awakeCalls = 0;

private:
    std::map<std::pair<std::string, int64_t>, int32_t> m_IDs;
    std::map<int32_t, const ClassTypeRecord*> m_Types;
    std::vector<int32_t> m_Loaded;
    int32_t m_NextID = 1000;
};

template <class T> T* NewTestObject()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

// A game object as the engine creates one: registered, defaults, name, then activated, with a component of
// whatever class the binary registers as the transform.
GameObject* NewGameObject(const char* name, bool active = true);
// Attaches a new component of the class; returns it.
template <class T> T* AddTestComponent(GameObject& gameObject)
{
    T* component = NewTestObject<T>();
    gameObject.AttachComponent(*component);
    return component;
}
// Destroys the game object and its components.
void DestroyGameObject(GameObject* gameObject);

// The general test classes, for the test binary's class registration before numbering.
void RegisterObjectTestClasses();
