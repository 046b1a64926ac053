#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/TransferObjectService.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"

namespace
{
using EngineObject = TessalyEngine::Object;
using ManagedGameObject = TessalyEngine::GameObject;

// Managed engine API over scenes loaded from files, as the player loads them.
class SceneObjectApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        SetPlatformFoldersService(&m_Platform);
        CreateFileSystemRoot();
        FileSystemRootInstance()->SetCurrentDirectory(m_Folder.Path().c_str());
        m_PreviousTransferService = GetTransferObjectService();
        SetTransferObjectService(&GetObjectModelTransferService());
        InitPersistentManager();
        CreateRuntimeSceneManager();
    }

    void TearDown() override
    {
        DestroyPreloadManager();
        DestroyRuntimeSceneManager();
        CleanupPersistentManager();
        SetTransferObjectService(m_PreviousTransferService);
        DestroyFileSystemRoot();
        SetPlatformFoldersService(nullptr);
        EngineApiTest::TearDown();
    }

    // A scene file of root game objects with transforms, one per name.
    std::string WriteScene(const std::string& file, std::initializer_list<const char*> roots)
    {
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        std::vector<GameObject*> written;
        int64_t pathID = 1;
        for (const char* name : roots)
        {
            GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
            writer.AddObject(pathID++, gameObject->GetComponentAtIndex(0));
            writer.AddObject(pathID++, *gameObject);
            written.push_back(gameObject);
        }
        const std::string path = m_Folder.Path() + "/" + file;
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));
        for (GameObject* gameObject : written)
            DestroyObjectChecked(gameObject, false);
        return path;
    }

    TessalyScene* LoadSingle(const std::string& path)
    {
        return LoadSceneSynchronously(*RuntimeSceneManagerInstance(),
                                      "Assets/Scenes/" + path.substr(path.rfind('/') + 1) + ".tessaly", path,
                                      std::string(), SceneGUID(), 0, kLoadSceneSingle);
    }

    filesystemtest::TemporaryFolder m_Folder;
    filesystemtest::FakePlatformFolders m_Platform{m_Folder.Path()};
    TransferObjectService* m_PreviousTransferService = nullptr;
};

ManagedGameObject* Find(const char* name)
{
    return ManagedGameObject::Find(pravix::Str(name));
}

// A root kept from managed code outlives a single load, wrapper and all; the scene's other objects go,
// and their wrappers then equal null. Only roots (or their components) can be kept.
TEST_F(SceneObjectApi, DontDestroyOnLoadKeepsARootOfALoadedSceneAcrossASingleLoad)
{
    const std::string first = WriteScene("first", {"Keeper", "Dropped", "Parent"});
    const std::string second = WriteScene("second", {"Arrived"});
    ASSERT_NE(nullptr, LoadSingle(first));

    ManagedGameObject* keeper = Find("Keeper");
    ManagedGameObject* dropped = Find("Dropped");
    ASSERT_NE(nullptr, keeper);
    ASSERT_NE(nullptr, dropped);
    ManagedGameObject* child = pravix::NewObject<ManagedGameObject>(pravix::Str("Child"));
    static_cast<Transform*>(child->GetTransform()->GetCachedPtr())
        ->SetParent(static_cast<Transform*>(Find("Parent")->GetTransform()->GetCachedPtr()), kWorldPositionStays);
    {
        LogCapture log;
        EngineObject::DontDestroyOnLoad(keeper->GetTransform());
        EngineObject::DontDestroyOnLoad(child);
        EngineObject::DontDestroyOnLoad(nullptr);
        EXPECT_EQ(1, log.Count("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects."));
        EXPECT_EQ(1u, log.Entries().size());
    }

    ASSERT_NE(nullptr, LoadSingle(second));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper, Find("Keeper"));
    EXPECT_EQ("Keeper", keeper->GetName()->ToUTF8());
    EXPECT_TRUE(EngineObject::CompareObjects(dropped, nullptr));
    EXPECT_TRUE(EngineObject::CompareObjects(child, nullptr)) << "a child of a dropped root goes with it";
    EXPECT_EQ(nullptr, Find("Dropped"));
    EXPECT_NE(nullptr, Find("Arrived"));
    EngineObject::DestroyImmediate(keeper);
}
} // namespace
