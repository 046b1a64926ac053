#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class AssetBundleManagerTest : public AssetBundleTest
{
protected:
    ~AssetBundleManagerTest() override
    {
        for (AssetBundle* bundle : m_Made)
        {
            ArchiveStorageReader* reader = bundle->GetArchiveReader();
            Object::DestroyAndFree(bundle);
            if (reader != nullptr)
                reader->DropReference(kMemFile);
        }
    }

    AssetBundle& Bundle(const char* name, std::vector<EngineString> dependencies = {})
    {
        auto* bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        bundle->SetName(name);
        bundle->SetAssetBundleName(name);
        bundle->SetDependencyNames(dependencies);
        m_Made.push_back(bundle);
        return *bundle;
    }

    // A bundle of scenes whose archive's first node is the first scene's shared assets.
    AssetBundle& SceneBundle(const char* name, const std::vector<const char*>& scenePaths)
    {
        AssetBundle& bundle = Bundle(name);
        bundle.m_IsStreamedSceneAssetBundle = true;
        for (const char* path : scenePaths)
            bundle.m_Container.emplace(EngineString(path), AssetInfo{});
        const std::string archivePath = m_Folder / (std::string(name) + ".scenes");
        const std::string bytes = "scene data";
        ArchiveStorageWriter archive;
        uint32_t checksum = 0;
        EXPECT_TRUE(archive.Open(archivePath.c_str()) && archive.BeginBlock(false, kCompressionNone, 0, 0x400) &&
                    archive.AddData(bytes.data(), bytes.size()) &&
                    archive.AddNode("BuildPlayer-Level.sharedAssets", kNodeSerializedFile, 0, bytes.size()) &&
                    archive.Finish(checksum));
        auto* reader = new (AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0,
                                              __FILE__, __LINE__)) ArchiveStorageReader();
        EXPECT_EQ(reader->Open(archivePath.c_str(), 0), 0);
        reader->CloseArchiveFile();
        bundle.AdoptArchive(reader, EngineString(), false);
        return bundle;
    }

    AssetBundle* Named(const char* name)
    {
        ScopedReadLock lock(Manager().GetLock());
        return Manager().FindBundleByName(name);
    }

    static AssetBundleManager& Manager() { return GetAssetBundleManager(); }

    std::vector<AssetBundle*> m_Made;
};

TEST_F(AssetBundleManagerTest, NameBelongsToTheLastRegisteredAndUnregisteringErasesOnlyItsOwnEntry)
{
    AssetBundle& first = Bundle("shared");
    AssetBundle& second = Bundle("shared");
    AssetBundle& other = Bundle("other");
    Manager().RegisterBundle(first);
    Manager().RegisterBundle(other);
    Manager().RegisterBundle(second);
    EXPECT_EQ(Named("shared"), &second);
    EXPECT_EQ(Named("Shared"), nullptr) << "names compare case-sensitively";

    Manager().UnregisterBundle(&first);
    EXPECT_EQ(Named("shared"), &second);
    Manager().UnregisterBundle(nullptr);

    // A bundle destroyed without being unloaded leaves no entry behind.
    m_Made.erase(std::find(m_Made.begin(), m_Made.end(), &second));
    Object::DestroyAndFree(&second);
    EXPECT_EQ(Named("shared"), nullptr);
    EXPECT_EQ(Named("other"), &other);
    EXPECT_EQ(Manager().GetBundleCount(), 1u);
    Manager().UnregisterBundle(&other);
}

TEST_F(AssetBundleManagerTest, ScenesAreFoundByNameOrPathAndTheFirstOwnerKeepsThem)
{
    AssetBundle& first =
        SceneBundle("levels", {"Assets/Scenes/Level.tessaly", "Assets/Other/level.tessaly", "Assets/Menu.tessaly"});
    AssetBundle& second = SceneBundle("copies", {"Assets/Scenes/Level.tessaly"});
    Manager().RegisterBundle(first);
    LogCapture log;
    Manager().RegisterBundle(second);
    EXPECT_EQ(log.Count("Scene 'Assets/Scenes/Level.tessaly' from AssetBundle 'copies' is already registered with "
                        "another AssetBundle 'levels'."),
              1);
    EXPECT_EQ(Named("levels"), nullptr) << "scene bundles are no dependencies";
    Manager().UnregisterBundle(&second);

    struct Case
    {
        const char* request;
        bool found;
        const char* scenePath;
        const char* filePath;
    };
    const Case cases[] = {
        // A bare name is looked up exactly, then the bundle's first key in key order whose name matches
        // ignoring case is the scene.
        {"Level", true, "Assets/Other/level.tessaly", "archive:/BuildPlayer-Level/BuildPlayer-Level"},
        {"LEVEL", false, "", ""},
        {"Scenes/Level", true, "Assets/Scenes/Level.tessaly", "archive:/BuildPlayer-Level/BuildPlayer-Level"},
        {"Assets/Menu.tessaly", true, "Assets/Menu.tessaly", "archive:/BuildPlayer-Level/BuildPlayer-Menu"},
        // Prefix and suffix that differ only in case are taken as given, and then miss the stored key.
        {"assets/Menu.TESSALY", false, "", ""},
        {"Missing", false, "", ""},
    };
    for (const Case& c : cases)
    {
        std::string scenePath;
        std::string filePath;
        EXPECT_EQ(Manager().GetSceneFilePath(c.request, scenePath, filePath), c.found) << c.request;
        if (!c.found)
            continue;
        EXPECT_EQ(scenePath, c.scenePath) << c.request;
        EXPECT_EQ(filePath, c.filePath) << c.request;
    }
    // A scene request counts only a scene whose file the bundle keeps open, and then leaves no paths
    // for the build settings' lookup to take up.
    std::string scenePath = "before";
    std::string filePath = "before";
    EXPECT_FALSE(IsSceneInLoadedAssetBundle("Level", scenePath, filePath));
    EXPECT_EQ(scenePath, "");
    EXPECT_EQ(filePath, "");

    Manager().UnregisterBundle(&first);
    EXPECT_FALSE(Manager().GetSceneFilePath("Menu", scenePath, filePath));
}

TEST_F(AssetBundleManagerTest, PreloadListsFollowDependenciesAndStopAtCycles)
{
    // "walls" needs "bricks", which names "walls" back.
    AssetBundle& walls = Bundle("walls", {EngineString("bricks"), EngineString("not-loaded")});
    for (int32_t id : {200, 100})
        walls.m_PreloadTable.push_back(PPtr<Object>(id));
    walls.m_Container.emplace(EngineString("Assets/wall"), AssetInfo{0, 2, PPtr<Object>(200)});
    walls.RebuildAssetLookup();
    AssetBundle& bricks = Bundle("bricks", {EngineString("walls")});
    for (int32_t id : {100, 102, 200})
        bricks.m_PreloadTable.push_back(PPtr<Object>(id));
    bricks.m_Container.emplace(EngineString("Assets/brick"), AssetInfo{0, 3, PPtr<Object>(100)});
    bricks.RebuildAssetLookup();
    Manager().RegisterBundle(walls);
    Manager().RegisterBundle(bricks);

    dynamic_array<int32_t> ids(kMemTempAlloc);
    ids.push_back(200);
    Manager().CollectRequestPreloadData(walls.GetInstanceID(), ids);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{200, 100, 102}));

    // Without dependencies the list keeps its members.
    dynamic_array<int32_t> alone(kMemTempAlloc);
    alone.push_back(100);
    Manager().CollectPreloadData(&walls, {}, alone, false);
    EXPECT_EQ(std::vector<int32_t>(alone.begin(), alone.end()), std::vector<int32_t>{100});

    LogCapture log;
    dynamic_array<int32_t> gone(kMemTempAlloc);
    gone.push_back(200);
    Manager().CollectRequestPreloadData(0, gone);
    EXPECT_EQ(gone.size(), 1u);
    EXPECT_EQ(log.Count("Asset bundle was already unloaded."), 1);

    Manager().UnregisterBundle(&walls);
    Manager().UnregisterBundle(&bricks);
}
} // namespace
