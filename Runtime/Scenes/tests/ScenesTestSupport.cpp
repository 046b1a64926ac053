#include "Runtime/Scenes/tests/ScenesTestSupport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/IntegrationClock.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transfer/TransferObjectService.h"

ClassTypeRecord SceneTestRecorder::s_TypeRecord;
ClassTypeRecord SceneTestTexture::s_TypeRecord;
ClassTypeRecord SceneTestStreamedTexture::s_TypeRecord;
AsyncUploadRequest SceneTestStreamedTexture::s_Requests[4];
std::function<void()> SceneTestRecorder::s_OnDeactivate;
std::atomic<int> SceneTestTexture::s_Awakes{0};

void SceneTestRecorder::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<SceneTestRecorder>(&Tessaly::Component::s_TypeRecord, 350,
                                                                             "SceneTestRecorder", "", false));
}

void SceneTestTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<SceneTestTexture>(&NamedObject::s_TypeRecord, 351, "Texture", "", false));
}

// Registered under the object base: the scene tests run without the graphics classes.
void SceneTestStreamedTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<SceneTestStreamedTexture>(
        &NamedObject::s_TypeRecord, 356, "SceneTestStreamedTexture", "", false));
}

std::vector<std::string>& SceneEvents()
{
    static std::vector<std::string> s_Events;
    return s_Events;
}

template <class TransferFunction> void SceneTestRecorder::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(m_Order, "m_Order");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(SceneTestRecorder)

void SceneTestRecorder::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    SceneEvents().push_back("awake " + std::to_string(m_Order));
}

void SceneTestRecorder::OnDeactivate(DeactivateOperation)
{
    if (s_OnDeactivate)
        s_OnDeactivate();
}

template <class TransferFunction> void SceneTestTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(SceneTestTexture)

void SceneTestTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    NamedObject::AwakeAfterLoad(awakeMode);
    FixedIntegrationClock::Spend(kAwakeNanoseconds);
    s_Awakes++;
}

namespace
{
std::atomic<bool> s_FixedClockInstalled{false};
std::atomic<uint64_t> s_FixedNow{0};

uint64_t FixedNow()
{
    return s_FixedNow.load(std::memory_order_relaxed);
}
} // namespace

FixedIntegrationClock::FixedIntegrationClock()
{
    s_FixedNow = 0;
    s_FixedClockInstalled = true;
    SetIntegrationClock(&FixedNow);
}

FixedIntegrationClock::~FixedIntegrationClock()
{
    SetIntegrationClock(nullptr);
    s_FixedClockInstalled = false;
}

void FixedIntegrationClock::Spend(uint64_t nanoseconds)
{
    if (s_FixedClockInstalled)
    {
        s_FixedNow.fetch_add(nanoseconds, std::memory_order_relaxed);
        return;
    }
    const uint64_t start = MachAbsoluteTime();
    while (MachTicksToNanoseconds(MachAbsoluteTime() - start) < nanoseconds)
    {
    }
}

template <class TransferFunction> void SceneTestStreamedTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Order, "m_Order");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(SceneTestStreamedTexture)

void SceneTestStreamedTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    Texture2D::AwakeAfterLoad(awakeMode);
    SceneEvents().push_back("streamed " + std::to_string(m_Order));
}

AsyncUploadHandle SceneTestStreamedTexture::GetUploadRequest() const
{
    AsyncUploadRequest& request = s_Requests[m_Order];
    return AsyncUploadHandle{&request, 0};
}

namespace
{
class ScenesTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        static bool started = false;
        if (started)
            return;
        started = true;
        StartLinkedModules();
        SceneTestRecorder::RegisterObjectClass();
        SceneTestTexture::RegisterObjectClass();
        SceneTestStreamedTexture::RegisterObjectClass();
        CollectTestMaterial::RegisterObjectClass();
        CollectTestRenderer::RegisterObjectClass();
        ResourceTestAsset::RegisterObjectClass();
        ResourceTestScript::RegisterObjectClass();
        // As engine start-up numbers and initialises the registered classes.
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ScenesTestEnvironment);
TransferObjectService* s_PreviousTransferService = nullptr;
} // namespace

SceneLoadingTest::SceneLoadingTest()
{
    SceneEvents().clear();
    s_PreviousTransferService = GetTransferObjectService();
    SetTransferObjectService(&GetObjectModelTransferService());
    InitPersistentManager();
    DestroyRuntimeSceneManager();
    CreateRuntimeSceneManager();
}

SceneLoadingTest::~SceneLoadingTest()
{
    SceneTestRecorder::s_OnDeactivate = nullptr;
    DestroyPreloadManager();
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    Object::FindInstanceIDsOfType(GameObject::GetStaticTypeRecord(), gameObjects, false);
    for (int32_t instanceID : gameObjects)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceID, 0))
            DestroyObjectChecked(object, false);
    }
    DestroyRuntimeSceneManager();
    CreateRuntimeSceneManager();
    const int32_t highest = PersistentManagerInstance()->GetHighestMappedInstanceID();
    // Together, as an unload does: one by one in id order a game object could go before a transform below
    // it, which would then tell the freed game object that it left.
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= highest; id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    CleanupPersistentManager();
    SetTransferObjectService(s_PreviousTransferService);
}

std::string SceneLoadingTest::WriteScene(const std::string& name, int gameObjects, int textures)
{
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    std::vector<Object*> written;
    int64_t pathID = 1;
    for (int i = 0; i < gameObjects; i++)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(("Root " + std::to_string(i)).c_str(), "Transform",
                                                                "SceneTestRecorder", nullptr);
        for (size_t c = 0; c < gameObject->GetComponentCount(); c++)
        {
            if (auto* recorder = dynamic_cast<SceneTestRecorder*>(&gameObject->GetComponentAtIndex(c)))
                recorder->m_Order = i;
            writer.AddObject(pathID++, gameObject->GetComponentAtIndex(c));
        }
        writer.AddObject(pathID++, *gameObject);
        written.push_back(gameObject);
    }
    std::vector<Object*> assets;
    for (int i = 0; i < textures; i++)
    {
        Object* texture =
            Object::Produce(SceneTestTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
        writer.AddObject(pathID++, *texture);
        assets.push_back(texture);
    }
    const std::string path = m_Folder / name;
    EXPECT_TRUE(writer.WriteToFile(path.c_str()));
    for (Object* object : written)
        DestroyObjectChecked(object, false);
    for (Object* object : assets)
        DestroyObjectChecked(object, false);
    SceneEvents().clear();
    return path;
}

LoadSceneOperation* SceneLoadingTest::Load(const std::string& file, LoadSceneMode mode, TessalyScene** scene)
{
    return CreateSceneLoadOperation(Scenes(), "Assets/Scenes/" + file.substr(file.rfind('/') + 1) + ".tessaly", file,
                                    std::string(), SceneGUID(), 0, mode, false, scene);
}

int SceneLoadingTest::RunFramesUntilDone(LoadSceneOperation& operation)
{
    int most = 0;
    for (int frame = 0; frame < 20000 && !operation.IsDone(); frame++)
    {
        const int awakesBefore = SceneTestTexture::s_Awakes;
        PreloadManagerInstance().UpdateMainThread();
        most = std::max(most, SceneTestTexture::s_Awakes - awakesBefore);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return most;
}

std::vector<std::string> SceneLoadingTest::RootNames(const TessalyScene& scene) const
{
    std::vector<std::string> names;
    scene.ForEachRoot([&names](Transform& root) { names.push_back(root.GetGameObject().GetName()); });
    return names;
}
