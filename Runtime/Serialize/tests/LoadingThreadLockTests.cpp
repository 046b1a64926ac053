#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Archive/ArchiveUnloadService.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"
#include "Runtime/Testing/LogCapture.h"

// The main-thread paths that hold the object registry's lock or ask a running load's queue, each while
// the loading thread reads whole files: it holds the manager's main lock for a file and takes the
// queue's and the registry's inside it. A path that takes them in another order deadlocks against it,
// and ThreadSanitizer reports the inversion even when the two do not meet.
namespace
{
class LoadingThreadLockTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        for (int i = 0; i < 4; i++)
            m_Loaded.push_back(WriteAssetFile("loaded" + std::to_string(i) + ".assets", 16));
        // Behaviours naming a script of their file, stored without type trees in a layout shorter than
        // the class's: producing one looks for the script in the queue and the registry, reading one
        // reports the mismatch with the script's name.
        HandMadeFixture behaviours;
        behaviours.typeTrees = false;
        behaviours.classID = 114;
        behaviours.scripts = {{0, 2}};
        behaviours.scriptTypeIndex = 0;
        const std::string path = PathFor("behaviours.assets");
        WriteFile(path, behaviours.Build());
        m_Loaded.push_back(path);
    }

    void TearDown() override
    {
        if (m_Loader.joinable())
            m_Loader.join();
        PersistentManagerTest::TearDown();
    }

    std::string WriteAssetFile(const std::string& name, int count)
    {
        std::vector<Object*> made;
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        for (int64_t pathID = 1; pathID <= count; pathID++)
        {
            Object* asset =
                Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
            writer.AddObject(pathID, *asset);
            made.push_back(asset);
        }
        const std::string path = PathFor(name.c_str());
        EXPECT_TRUE(writer.WriteToFile(path.c_str()));
        for (Object* object : made)
            Object::DestroyAndFree(object);
        return path;
    }

    int32_t IDOf(const std::string& path, int64_t pathID)
    {
        return Manager().GetInstanceIDFromPathAndFileID(path.c_str(), pathID);
    }

    static bool IsRegistered(int32_t instanceID)
    {
        ObjectRegistryLock registry;
        InstanceIDMap* map = GetInstanceIDMapLocked();
        return map != nullptr && map->Find(instanceID) != nullptr;
    }

    void StartLoading()
    {
        m_Loader = std::thread(
            [this]
            {
                for (const std::string& path : m_Loaded)
                {
                    // Filled on the loading thread and freed there: not under a thread's temporary label.
                    dynamic_array<int32_t> ids(kMemDefault);
                    m_Results.push_back(Manager().LoadFileCompletelyThreaded(path.c_str(), nullptr, ids, -1, 0));
                }
            });
    }

    // Joins the loading thread and integrates what it read, as the preload manager does.
    void FinishLoading()
    {
        m_Loader.join();
        Manager().IntegrateAllQueuedObjects();
        EXPECT_EQ(m_Results, std::vector<int>(m_Loaded.size(), 0));
        for (const std::string& path : m_Loaded)
            EXPECT_TRUE(IsRegistered(IDOf(path, 1))) << path;
    }

    FakeScripting m_Scripting;
    std::vector<std::string> m_Loaded;
    std::vector<int> m_Results;
    std::thread m_Loader;
};

// Activating a game object awakens its components in the awake queue's order, finding them among the
// registered objects.
TEST_F(LoadingThreadLockTest, ActivatingAGameObjectAwakensItsComponents)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    auto* component = static_cast<SerializeTestTransform*>(
        Object::Produce(SerializeTestTransform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponentRaw(*component);
    AwakeLog().clear();
    StartLoading();
    gameObject->Activate();
    const std::vector<AwakeRecord> awoken = AwakeLog();
    FinishLoading();
    ASSERT_EQ(awoken.size(), 1u);
    EXPECT_EQ(awoken[0].instanceID, component->GetInstanceID());
    EXPECT_EQ(awoken[0].mode, kActivateAwakeFromLoad);
    Object::DestroyAndFree(component);
    Object::DestroyAndFree(gameObject);
}

// The mismatch report names the behaviour's script when it is registered or read and queued; looking
// for it on the loading thread must not wait for the queue while holding the registry.
TEST_F(LoadingThreadLockTest, ALayoutMismatchOnTheLoadingThreadNamesTheScript)
{
    LogCapture log;
    StartLoading();
    for (const std::string& path : m_Loaded)
        DereferencePPtr(IDOf(path, 1));
    FinishLoading();
    EXPECT_TRUE(log.Contains("A script behaviour (script unknown or not yet loaded) has a different serialization "
                             "layout when loading."));
}

// Unloading a file destroys its objects under the registry's lock; a destruction that dereferences a
// reference into another file loads that object, which needs the manager's locks.
TEST_F(LoadingThreadLockTest, UnloadingAFileDestroysItsObjectsWhileALoadRuns)
{
    const std::string unloaded = WriteAssetFile("unloaded.assets", 3);
    const std::string referenced = WriteAssetFile("referenced.assets", 1);
    ASSERT_EQ(Manager().LoadFileCompletely(unloaded.c_str()), 0);
    auto* asset = static_cast<SerializeTestAsset*>(DereferencePPtr(IDOf(unloaded, 2)));
    ASSERT_NE(asset, nullptr);
    asset->m_Number = SerializeTestAsset::kDereferencesWhenDestroyed;
    asset->m_Other.m_InstanceID = IDOf(referenced, 1);
    SerializeTestAsset::s_DereferencedWhenDestroyed = 0;
    ArchiveUnloadService* unload = GetArchiveUnloadService();
    ASSERT_NE(unload, nullptr);

    StartLoading();
    unload->DestroyObjectsOfFile(unloaded.c_str());
    FinishLoading();
    for (int64_t pathID = 1; pathID <= 3; pathID++)
        EXPECT_FALSE(IsRegistered(IDOf(unloaded, pathID))) << pathID;
    EXPECT_EQ(SerializeTestAsset::s_DereferencedWhenDestroyed, IDOf(referenced, 1));
    EXPECT_TRUE(IsRegistered(IDOf(referenced, 1)));
}

// Destroying an object leaves the registry's lock before its clean-up and destructor run: a clean-up that
// waits for the loading thread to read whole files, taking the registry's lock inside the manager's, and
// then loads an object of a file not read yet finishes instead of deadlocking against it.
TEST_F(LoadingThreadLockTest, ACleanUpThatWaitsForALoadAndThenLoadsFinishes)
{
    const struct
    {
        const char* what;
        std::function<void(Object*)> destroy;
    } ways[] = {
        {"DestroyAndFree", [](Object* object) { Object::DestroyAndFree(object); }},
        {"DestroyLocked", [](Object* object) { Object::DestroyLocked(object); }},
        {"DestroyObjectByInstanceID", [](Object* object) { DestroyObjectByInstanceID(object->GetInstanceID()); }},
    };
    for (const auto& way : ways)
    {
        const std::string referenced = WriteAssetFile(std::string("referenced-by-") + way.what, 1);
        auto* asset = static_cast<SerializeTestAsset*>(
            Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        asset->m_Number = SerializeTestAsset::kDereferencesWhenDestroyed;
        asset->m_Other.m_InstanceID = IDOf(referenced, 1);
        SerializeTestAsset::s_DereferencedWhenDestroyed = 0;
        m_Results.clear();
        bool loadedMeanwhile = false;
        SerializeTestAsset::s_BeforeDereferenceWhenDestroyed = [this, &loadedMeanwhile]
        {
            std::promise<void> read;
            std::future<void> done = read.get_future();
            m_Loader = std::thread(
                [this, read = std::move(read)]() mutable
                {
                    for (const std::string& path : m_Loaded)
                    {
                        dynamic_array<int32_t> ids(kMemDefault);
                        m_Results.push_back(Manager().LoadFileCompletelyThreaded(path.c_str(), nullptr, ids, -1, 0));
                    }
                    read.set_value();
                });
            // Bounded: under the registry's lock the load cannot finish, and loading here would then
            // deadlock for good.
            loadedMeanwhile = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            return loadedMeanwhile;
        };
        way.destroy(asset);
        SerializeTestAsset::s_BeforeDereferenceWhenDestroyed = nullptr;
        FinishLoading();
        EXPECT_TRUE(loadedMeanwhile) << way.what;
        EXPECT_EQ(SerializeTestAsset::s_DereferencedWhenDestroyed, loadedMeanwhile ? IDOf(referenced, 1) : 0)
            << way.what;
    }
}
} // namespace
