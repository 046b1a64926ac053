#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/AssetReferenceHandle.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scenes/UnusedAssetCollection.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

ClassTypeRecord CollectTestMaterial::s_TypeRecord;
ClassTypeRecord CollectTestRenderer::s_TypeRecord;

void CollectTestMaterial::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<CollectTestMaterial>(&NamedObject::s_TypeRecord, 352, "CollectTestMaterial", "", false));
}

void CollectTestRenderer::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<CollectTestRenderer>(&Tessaly::Component::s_TypeRecord, 353,
                                                                               "CollectTestRenderer", "", false));
}

template <class TransferFunction> void CollectTestMaterial::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(CollectTestMaterial)

template <class TransferFunction> void CollectTestRenderer::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(CollectTestRenderer)

namespace
{
class UnusedAssetCollectionTest : public SceneLoadingTest
{
protected:
    // An object as if loaded from an asset file.
    template <class T> T* MakeAsset()
    {
        auto* object =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        Object::SetIsPersistent(object, true);
        return object;
    }
    static bool IsLoaded(int32_t instanceID) { return InstanceIDToObjectThreadSafe(instanceID, 0) != nullptr; }
};

TEST_F(UnusedAssetCollectionTest, ATextureHeldThroughAMaterialOfALiveRendererSurvivesUntilTheRendererGoes)
{
    auto* texture = MakeAsset<SceneTestTexture>();
    auto* material = MakeAsset<CollectTestMaterial>();
    auto* stray = MakeAsset<SceneTestTexture>();
    material->m_Texture = PPtr<Object>(texture);
    GameObject* gameObject = CreateGameObjectWithComponents("Renderer", "Transform", "CollectTestRenderer", nullptr);
    auto* renderer =
        static_cast<CollectTestRenderer*>(gameObject->GetComponentOfType(*CollectTestRenderer::GetStaticTypeRecord()));
    renderer->m_Material = PPtr<Object>(material);
    const int32_t textureID = texture->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();
    const int32_t strayID = stray->GetInstanceID();

    CollectUnusedAssets(false);
    EXPECT_TRUE(IsLoaded(textureID));
    EXPECT_TRUE(IsLoaded(materialID));
    EXPECT_TRUE(IsLoaded(gameObject->GetInstanceID()));
    EXPECT_FALSE(IsLoaded(strayID));

    DestroyObjectChecked(gameObject, false);
    CollectUnusedAssets(true);
    EXPECT_FALSE(IsLoaded(textureID));
    EXPECT_FALSE(IsLoaded(materialID));
}

TEST_F(UnusedAssetCollectionTest, ALoadedSceneKeepsWhatItsObjectsAndManagersUseUntilItIsUnloaded)
{
    TessalyScene* kept = nullptr;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* keptLoad = Load(WriteScene("kept", 1, 0), kLoadSceneAdditive, &kept);
    RunFramesUntilDone(*keptLoad);
    LoadSceneOperation* load = Load(WriteScene("collected", 2, 1), kLoadSceneAdditive, &scene);
    RunFramesUntilDone(*load);
    ASSERT_EQ(scene->GetLoadState(), kSceneLoaded);
    auto* texture = MakeAsset<SceneTestTexture>();
    auto* material = MakeAsset<CollectTestMaterial>();
    material->m_Texture = PPtr<Object>(texture);
    GameObject& root = scene->FirstRoot()->GetGameObject();
    auto* renderer = static_cast<CollectTestRenderer*>(AddComponentByName(root, "CollectTestRenderer", nullptr));
    ASSERT_NE(renderer, nullptr);
    renderer->m_Material = PPtr<Object>(material);
    const int32_t settingsID = MakeAsset<SceneTestTexture>()->GetInstanceID();
    scene->SetSceneManagerID(kRenderSettingsManager, settingsID);
    const int32_t rootID = root.GetInstanceID();
    const int32_t textureID = texture->GetInstanceID();
    const int32_t materialID = material->GetInstanceID();

    CollectUnusedAssets(false);
    EXPECT_TRUE(IsLoaded(rootID));
    EXPECT_TRUE(IsLoaded(renderer->GetInstanceID()));
    EXPECT_EQ(scene->CountRoots(), 2u);
    EXPECT_TRUE(IsLoaded(materialID));
    EXPECT_TRUE(IsLoaded(textureID));
    EXPECT_TRUE(IsLoaded(settingsID));

    ASSERT_TRUE(Scenes().UnloadScene(*scene));
    CollectUnusedAssets(false);
    EXPECT_FALSE(IsLoaded(rootID));
    EXPECT_FALSE(IsLoaded(materialID));
    EXPECT_FALSE(IsLoaded(textureID));
    EXPECT_FALSE(IsLoaded(settingsID));
    EXPECT_EQ(kept->CountRoots(), 1u);
    keptLoad->Release();
    load->Release();
}

// What keeps an otherwise unreferenced object alive, and what does not.
TEST_F(UnusedAssetCollectionTest, RootsOtherThanSceneObjects)
{
    struct Case
    {
        const char* what;
        bool persistent;
        uint32_t hideFlags;
        bool referenced; // held in the asset reference storage
        bool survives;
    };
    const Case cases[] = {
        {"an unreferenced asset", true, 0, false, false},
        {"an asset that must not be unloaded", true, 32, false, true},
        {"an asset held by a reference handle", true, 0, true, true},
        {"a run-time object nothing holds", false, 0, false, false},
        {"a run-time object that must not be unloaded", false, 32, false, true},
    };
    AssetReferenceStorage* storage = GetAssetReferenceStorage();
    ASSERT_NE(storage, nullptr);
    std::vector<int32_t> ids;
    for (const Case& c : cases)
    {
        auto* object = static_cast<SceneTestTexture*>(
            Object::Produce(SceneTestTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        Object::SetIsPersistent(object, c.persistent);
        object->SetHideFlags(c.hideFlags);
        if (c.referenced)
            storage->GetCounts()[object->GetInstanceID()] = 1;
        ids.push_back(object->GetInstanceID());
    }
    // Run-time game objects and transforms stay whether or not anything reaches them.
    GameObject* bare = CreateGameObjectWithComponents("Bare", "Transform", nullptr);
    const int32_t bareID = bare->GetInstanceID();
    const int32_t transformID = bare->GetComponentAtIndex(0).GetInstanceID();

    CollectUnusedAssets(false);
    for (size_t i = 0; i < ids.size(); i++)
        EXPECT_EQ(IsLoaded(ids[i]), cases[i].survives) << cases[i].what;
    EXPECT_TRUE(IsLoaded(bareID));
    EXPECT_TRUE(IsLoaded(transformID));
    for (int32_t id : ids)
        storage->GetCounts().erase(id);
}

TEST_F(UnusedAssetCollectionTest, TheSceneModuleRunsTheCollectionFromTheUnloadOperation)
{
    const int32_t strayID = MakeAsset<SceneTestTexture>()->GetInstanceID();
    UnloadUnusedAssetsOperation* operation = CreateUnloadUnusedAssetsOperation(false);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_FALSE(IsLoaded(strayID));
}

TEST_F(UnusedAssetCollectionTest, ACollectionWithNothingToUnloadSaysSo)
{
    CollectUnusedAssets(false);
    testing::internal::CaptureStdout();
    CollectUnusedAssets(false);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("\nUnloading 0 unused Assets to reduce memory usage. Loaded Objects now: "),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Total: "), std::string::npos);
}
} // namespace
