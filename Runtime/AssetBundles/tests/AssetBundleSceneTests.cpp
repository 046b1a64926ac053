#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/PreloadData.h"

namespace
{
constexpr const char* kMaterialsFile = "archive:/CAB-materials/CAB-materials";
constexpr const char* kSceneFile = "archive:/BuildPlayer-Level/BuildPlayer-Level";
constexpr const char* kSharedAssetsFile = "archive:/BuildPlayer-Level/BuildPlayer-Level.sharedAssets";

// A bundle of materials and textures, and a bundle of one scene whose preload data lists the material
// of the first; the scene itself holds one root game object "Lamp".
class AssetBundleSceneTest : public AssetBundleTest
{
protected:
    AssetBundleSceneTest()
    {
        DestroyRuntimeSceneManager();
        CreateRuntimeSceneManager();
    }

    ~AssetBundleSceneTest() override
    {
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
    }

    static int32_t MaterialsObject(int64_t pathID)
    {
        return PersistentManagerInstance()->GetInstanceIDFromPathAndFileID(kMaterialsFile, pathID);
    }

    std::string WriteSceneBundle(const std::vector<std::string>& dependencies)
    {
        SerializedFileWriter::Options options;
        options.externals = {kMaterialsFile};
        SerializedFileWriter shared(options);
        auto* preload = static_cast<PreloadData*>(
            Object::Produce(PreloadData::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        preload->m_Assets.push_back(PPtr<Object>(MaterialsObject(3)));
        for (const std::string& name : dependencies)
            preload->m_Dependencies.emplace_back(name.c_str());
        auto* bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        bundle->SetName("levels");
        bundle->SetAssetBundleName("levels");
        bundle->m_RuntimeCompatibility = 1;
        bundle->m_IsStreamedSceneAssetBundle = true;
        bundle->m_Container.emplace(EngineString("Assets/Scenes/Level.tessaly"), AssetInfo{});
        shared.AddObject(1, *preload);
        shared.AddObject(2, *bundle);
        const dynamic_array<uint8_t> sharedBytes = shared.Write();
        Object::DestroyAndFree(preload);
        Object::DestroyAndFree(bundle);

        SerializedFileWriter scene(SerializedFileWriter::Options{});
        GameObject* lamp = CreateGameObjectWithComponents("Lamp", "Transform", nullptr);
        int64_t pathID = 1;
        for (size_t c = 0; c < lamp->GetComponentCount(); c++)
            scene.AddObject(pathID++, lamp->GetComponentAtIndex(c));
        scene.AddObject(pathID, *lamp);
        const dynamic_array<uint8_t> sceneBytes = scene.Write();
        DestroyObjectChecked(lamp, false);

        const std::string path = m_Folder / "levels.tessaly3d";
        ArchiveStorageWriter archive;
        uint32_t checksum = 0;
        EXPECT_TRUE(archive.Open(path.c_str()) && archive.BeginBlock(false, kCompressionLz4, 5, 0x400) &&
                    archive.AddData(sharedBytes.data(), sharedBytes.size()) &&
                    archive.AddData(sceneBytes.data(), sceneBytes.size()) &&
                    archive.AddNode("BuildPlayer-Level.sharedAssets", kNodeSerializedFile, 0, sharedBytes.size()) &&
                    archive.AddNode("BuildPlayer-Level", kNodeSerializedFile, sharedBytes.size(), sceneBytes.size()) &&
                    archive.Finish(checksum));
        return path;
    }

    // Loads both bundles, then the scene additively (a single-mode load would collect the assets no
    // scene object holds right after it); the scene or null.
    TessalyScene* LoadLevel(const std::vector<std::string>& dependencies)
    {
        BundleRecipe materials;
        materials.fileName = "CAB-materials";
        materials.bundleName = "materials";
        EXPECT_NE(LoadAssetBundleFromFile(WriteBundle("materials.tessaly3d", materials).c_str(), 0, 0), nullptr);
        EXPECT_NE(LoadAssetBundleFromFile(WriteSceneBundle(dependencies).c_str(), 0, 0), nullptr);
        EXPECT_FALSE(IsInMemory(MaterialsObject(3)));

        LoadSceneOperation* operation = RequestSceneLoad("Level", -1, true, false);
        if (operation == nullptr)
            return nullptr;
        // The scene manager owns the scene; the operation lets it go at activation.
        TessalyScene* scene = operation->GetScene();
        PreloadManagerInstance().WaitForAllOperations();
        EXPECT_TRUE(operation->IsDone());
        operation->Release();
        return scene;
    }
};

TEST_F(AssetBundleSceneTest, SceneFromABundleLoadsWhatItsPreloadedAssetsNeedFromTheBundlesItDependsOn)
{
    TessalyScene* scene = LoadLevel({"materials"});
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetPath(), "Assets/Scenes/Level.tessaly");
    std::vector<std::string> roots;
    scene->ForEachRoot([&roots](Transform& root) { roots.push_back(root.GetGameObject().GetName()); });
    EXPECT_EQ(roots, std::vector<std::string>{"Lamp"});
    EXPECT_TRUE(IsInMemory(MaterialsObject(3))) << "the material the scene lists";
    EXPECT_TRUE(IsInMemory(MaterialsObject(2))) << "the texture in the material's preload range";

    // The bundle keeps its files open for its other scenes and its unload.
    EXPECT_TRUE(PersistentManagerInstance()->IsStreamLoaded(kSceneFile));
    EXPECT_TRUE(PersistentManagerInstance()->IsStreamLoaded(kSharedAssetsFile));
    std::string scenePath;
    std::string filePath;
    EXPECT_TRUE(IsSceneInLoadedAssetBundle("Level", scenePath, filePath));
    EXPECT_EQ(filePath, kSceneFile);
}

TEST_F(AssetBundleSceneTest, WithoutDependencyNamesOnlyTheListedAssetsLoad)
{
    ASSERT_NE(LoadLevel({}), nullptr);
    EXPECT_TRUE(IsInMemory(MaterialsObject(3)));
    EXPECT_FALSE(IsInMemory(MaterialsObject(2)));
}
} // namespace
