#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

#define TEST_CLASS_RECORD(Name, Base, ClassID, RegisteredName)                                                         \
    ClassTypeRecord Name::s_TypeRecord;                                                                                \
    void Name::RegisterObjectClass()                                                                                   \
    {                                                                                                                  \
        GetTypeRegistry().RegisterClass(                                                                               \
            MakeClassRegistration<Name>(&Base::s_TypeRecord, ClassID, RegisteredName, "", false));                     \
    }

TEST_CLASS_RECORD(TestComponent, Tessaly::Component, 300, "TestComponent")
TEST_CLASS_RECORD(TestReceiver, TestComponent, 301, "TestReceiver")
TEST_CLASS_RECORD(TestDerivedReceiver, TestReceiver, 302, "TestDerivedReceiver")
TEST_CLASS_RECORD(TestOverridingReceiver, TestReceiver, 303, "TestOverridingReceiver")
TEST_CLASS_RECORD(TestScriptBehaviour, TestComponent, 304, "TestScriptBehaviour")
TEST_CLASS_RECORD(TestLinkComponent, Tessaly::Component, 305, "TestLinkComponent")
TEST_CLASS_RECORD(TestNamedAsset, NamedObject, 306, "TestNamedAsset")
TEST_CLASS_RECORD(PlayerSettings, GlobalGameManager, 310, "PlayerSettings")
TEST_CLASS_RECORD(InputManager, GlobalGameManager, 311, "InputManager")
TEST_CLASS_RECORD(BuildSettings, GlobalGameManager, 312, "BuildSettings")
TEST_CLASS_RECORD(GraphicsSettings, GlobalGameManager, 313, "GraphicsSettings")
TEST_CLASS_RECORD(QualitySettings, GlobalGameManager, 314, "QualitySettings")
TEST_CLASS_RECORD(RuntimeInitializeOnLoadManager, GlobalGameManager, 315, "RuntimeInitializeOnLoadManager")
TEST_CLASS_RECORD(TimeManager, GlobalGameManager, 316, "TimeManager")
TEST_CLASS_RECORD(PreloadData, GlobalGameManager, 317, "PreloadData")

std::atomic<int> TestComponent::s_Destroyed{0};

template <class TransferFunction> void TestLinkComponent::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(target, "m_Target");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(TestLinkComponent)

void RegisterObjectTestClasses()
{
    TestComponent::RegisterObjectClass();
    TestReceiver::RegisterObjectClass();
    TestDerivedReceiver::RegisterObjectClass();
    TestOverridingReceiver::RegisterObjectClass();
    TestScriptBehaviour::RegisterObjectClass();
    TestLinkComponent::RegisterObjectClass();
    TestNamedAsset::RegisterObjectClass();
    PlayerSettings::RegisterObjectClass();
    InputManager::RegisterObjectClass();
    BuildSettings::RegisterObjectClass();
    GraphicsSettings::RegisterObjectClass();
    QualitySettings::RegisterObjectClass();
    RuntimeInitializeOnLoadManager::RegisterObjectClass();
    TimeManager::RegisterObjectClass();
    PreloadData::RegisterObjectClass();
}

FakePersistentManager::~FakePersistentManager()
{
    SetPersistentManagerService(nullptr);
    for (int32_t instanceID : m_Loaded)
        Object::DestroyLocked(InstanceIDToObjectThreadSafe(instanceID, kInstanceIDToObjectLocked));
}

int32_t FakePersistentManager::AddFileObject(const std::string& path, int64_t localID, const ClassTypeRecord* type)
{
    const int32_t id = InstanceIDFromPathAndLocalID(path.c_str(), localID);
    m_Types[id] = type;
    return id;
}

Object* FakePersistentManager::LoadObject(int32_t instanceID)
{
    auto found = m_Types.find(instanceID);
    if (found == m_Types.end())
        return nullptr;
    Object* object = Object::Produce(found->second, instanceID, kMemBaseObject, kCreateObjectDefault);
    if (object != nullptr)
        m_Loaded.push_back(instanceID);
    return object;
}

Object* FakePersistentManager::ResolveForThreadedLoad(int32_t instanceID)
{
    if (Object* object = InstanceIDToObjectThreadSafe(instanceID, kInstanceIDToObjectLocked))
        return object;
    return LoadObject(instanceID);
}

void FakePersistentManager::ForgetInstanceID(int32_t instanceID, bool recordAsDestroyed)
{
    forgotten.emplace_back(instanceID, recordAsDestroyed);
}

int32_t FakePersistentManager::InstanceIDFromPathAndLocalID(const char* path, int64_t localID)
{
    auto inserted = m_IDs.emplace(std::make_pair(std::string(path), localID), m_NextID);
    if (inserted.second)
        m_NextID += 2;
    return inserted.first->second;
}

void FakePersistentManager::LoadObjects(const int32_t* instanceIDs, size_t count)
{
    loadedObjects.insert(loadedObjects.end(), instanceIDs, instanceIDs + count);
}

int32_t FakePersistentManager::LoadFileCompletely(const char* path)
{
    completedFiles.emplace_back(path);
    return fileStatus;
}

bool FakePersistentManager::ReloadFromDisk(Object& object)
{
    if (!IsObjectOnDisk(object.GetInstanceID()))
        return false;
    reloaded.push_back(object.GetInstanceID());
    if (rereader)
        rereader(object);
    object.PostLoadPrepare();
    object.AwakeAfterLoad(kDidLoadThreaded);
    return true;
}

void FakePersistentManager::AwakeObjectsInQueueOrder(const int32_t* instanceIDs, size_t count, AwakeMode awakeMode)
{
    awakeCalls++;
    for (size_t i = 0; i < count; i++)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceIDs[i], kInstanceIDToObjectLocked))
            object->AwakeAfterLoad(awakeMode);
    }
}

GameObject* NewGameObject(const char* name, bool active)
{
    GameObject* gameObject = NewTestObject<GameObject>();
    gameObject->ResetToDefaults();
    gameObject->SetName(name);
    Object* transform =
        Object::Produce(FindTypeByClassID(GameObject::kTransformClassID), 0, kMemBaseObject, kCreateObjectDefault);
    transform->ResetToDefaults();
    gameObject->AttachComponent(*static_cast<Tessaly::Component*>(transform));
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (active)
        gameObject->Activate();
    return gameObject;
}

void DestroyGameObject(GameObject* gameObject)
{
    gameObject->MarkBeingDestroyed();
    while (gameObject->GetComponentCount() != 0)
    {
        Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
}
