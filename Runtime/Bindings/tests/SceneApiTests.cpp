#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Coroutine.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/BindingsModule.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"

namespace Game
{
// A script whose coroutine waits for an asynchronous operation.
class Loader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Loader, TessalyEngine::PravixBehaviour)
public:
    Loader() = default;
    pravix::Routine AwaitCleanup()
    {
        stage = 1;
        co_yield TessalyEngine::Resources::UnloadUnusedAssets();
        stage = 2;
    }
    int32_t stage = 0;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::Loader, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Loader") {}

namespace
{
using ManagedOperation = TessalyEngine::AsyncOperation;
using TessalyEngine::SceneManagement::LoadSceneMode;
using TessalyEngine::SceneManagement::Scene;
using TessalyEngine::SceneManagement::SceneManager;

// An operation the test finishes by hand.
class HeldOperation : public PreloadManagerOperation
{
public:
    void Perform() override {}
    void Finish() { SetState(kOperationDone); }
};

class SceneApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        CreateRuntimeSceneManager();
    }
    void TearDown() override
    {
        DestroyPreloadManager();
        DestroyRuntimeSceneManager();
        EngineApiTest::TearDown();
    }
};

std::string NameOf(Scene scene)
{
    pravix::String* name = scene.GetName();
    return name == nullptr ? "null" : name->ToUTF8();
}
} // namespace

TEST_F(SceneApi, ScenesCompareByHandleAndNameTheManagersScene)
{
    EXPECT_EQ(0, SceneManager::GetActiveScene().GetHandle());
    ASSERT_TRUE(RuntimeSceneManagerInstance()->CreateAndActivateEmptyScene());
    const Scene active = SceneManager::GetActiveScene();
    EXPECT_NE(0, active.GetHandle());
    EXPECT_EQ(RuntimeSceneManagerInstance()->GetActiveScene()->GetName(), NameOf(active));
    EXPECT_EQ("null", NameOf(Scene{0}));
    EXPECT_EQ("null", NameOf(Scene{active.GetHandle() + 1000}));

    const Scene same{active.GetHandle()};
    EXPECT_TRUE(active.Equals(same));
    EXPECT_TRUE(active.EqualsObject(pravix::BoxValue(same)));
    EXPECT_FALSE(active.EqualsObject(pravix::BoxValue(active.GetHandle())));
    EXPECT_FALSE(active.EqualsObject(nullptr));
    EXPECT_FALSE(active.Equals(Scene{0}));
    EXPECT_EQ(active.GetHandle(), active.GetHashCode());
    EXPECT_EQ(active.GetHandle(), pravix::BoxValue(same)->GetHashCode());
}

// A scene the build does not list is reported by the scene request, and no exception reaches the script.
TEST_F(SceneApi, LoadingAnUnlistedSceneReportsAndLoadsNothing)
{
    ExpectLoggedLine("Cannot load scene: Invalid scene name (empty string) and invalid build index -1");
    ExpectLoggedLine(
        "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
        "not been loaded.\nTo add a scene to the build settings use the menu File->Build Settings...");
    ExpectLoggedLine("Scene with build index: 5 couldn't be loaded because it has not been added to the build "
                     "settings.\nTo add a scene to the build settings use the menu File->Build Settings...");
    struct Case
    {
        const char* what;
        std::function<ManagedOperation*()> load;
        const char* report;
    };
    const Case cases[] = {
        {"by name", [] { return SceneManager::LoadSceneAsync(pravix::Str("Nowhere")); },
         "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings"},
        {"additively by name",
         []
         {
             return SceneManager::LoadSceneAsync(pravix::Str("Nowhere"),
                                                 TessalyEngine::SceneManagement::kLoadSceneModeAdditive);
         },
         "Scene 'Nowhere' couldn't be loaded"},
        {"with no name and no index", [] { return SceneManager::LoadSceneAsync(-1); },
         "Cannot load scene: Invalid scene name (empty string) and invalid build index -1"},
        {"by an index", [] { return SceneManager::LoadSceneAsync(5); },
         "Scene with build index: 5 couldn't be loaded because it has not been added to the build settings."},
        {"synchronously",
         []
         {
             SceneManager::LoadScene(pravix::Str("Nowhere"), static_cast<LoadSceneMode>(2));
             return static_cast<ManagedOperation*>(nullptr);
         },
         "Scene 'Nowhere' couldn't be loaded"},
    };
    for (const Case& row : cases)
    {
        LogCapture log;
        EXPECT_EQ("null", ManagedOutcome([&] { return row.load() == nullptr ? "null" : "an operation"; })) << row.what;
        EXPECT_TRUE(log.Contains(row.report)) << row.what;
    }
}

// The engine tells scripts of scenes on the main thread through the three callbacks that the bindings'
// registration unit installs.
TEST_F(SceneApi, SceneNotificationsReachTheSubscribedActions)
{
    RegisterBindingsModule();
    const SceneScriptEvents& events = GetSceneScriptEvents();
    ASSERT_NE(nullptr, events.sceneLoaded);
    events.sceneLoaded(7, 1);
    events.sceneUnloaded(7);
    events.activeSceneChanged(0, 7);

    std::string* log = new std::string;
    auto* loaded = SceneManager::SceneLoadedAction::Create(
        [log](Scene scene, LoadSceneMode mode)
        { *log += "loaded " + std::to_string(scene.GetHandle()) + " " + std::to_string(mode) + ";"; });
    auto* unloaded = SceneManager::SceneUnloadedAction::Create(
        [log](Scene scene) { *log += "unloaded " + std::to_string(scene.GetHandle()) + ";"; });
    auto* changed = SceneManager::ActiveSceneChangedAction::Create(
        [log](Scene previous, Scene current) {
            *log += "active " + std::to_string(previous.GetHandle()) + ">" + std::to_string(current.GetHandle()) + ";";
        });
    SceneManager::AddSceneLoaded(loaded);
    SceneManager::AddSceneUnloaded(unloaded);
    SceneManager::AddActiveSceneChanged(changed);
    events.sceneLoaded(7, 1);
    events.sceneUnloaded(7);
    events.activeSceneChanged(0, 7);
    EXPECT_EQ("loaded 7 1;unloaded 7;active 0>7;", *log);

    SceneManager::RemoveSceneLoaded(loaded);
    SceneManager::RemoveSceneUnloaded(unloaded);
    SceneManager::RemoveActiveSceneChanged(changed);
    events.sceneLoaded(8, 0);
    EXPECT_EQ("loaded 7 1;unloaded 7;active 0>7;", *log);
    delete log;
}

TEST_F(SceneApi, AsyncOperationsForwardToTheirNativeOperationAndGiveItBack)
{
    ExpectLoggedLine("Priority can't be set to negative value");
    auto* native = PreloadManagerOperation::Create<HeldOperation>();
    native->AddReference();
    auto* operation = static_cast<ManagedOperation*>(NewManagedAsyncOperation(native));
    ASSERT_NE(nullptr, operation);
    EXPECT_EQ(ManagedOperation::StaticClass(), operation->GetClass());
    EXPECT_FALSE(operation->GetIsDone());
    native->SetProgress(0.25f);
    EXPECT_EQ(0.25f, operation->GetProgress());
    operation->SetPriority(3);
    EXPECT_EQ(3, operation->GetPriority());
    {
        LogCapture log;
        operation->SetPriority(-5);
        EXPECT_TRUE(log.Contains("Priority can't be set to negative value"));
    }
    EXPECT_EQ(0, native->GetPriority());
    native->Finish();
    EXPECT_TRUE(operation->GetIsDone());

    EXPECT_EQ(2, native->GetRefCount());
    operation->Finalize();
    EXPECT_EQ(1, native->GetRefCount());
    EXPECT_EQ("NullReferenceException: GetRef", ManagedOutcome([&] { return std::to_string(operation->GetIsDone()); }));
    EXPECT_EQ("NullReferenceException: GetRef",
              ManagedOutcome([&] { return (operation->SetAllowSceneActivation(false), ""); }));
    EXPECT_EQ("done", ManagedOutcome([&] { return (operation->Finalize(), "done"); }));
    EXPECT_EQ(1, native->GetRefCount());
    native->Release();
}

TEST_F(SceneApi, UnloadUnusedAssetsCompletesOnTheMainThreadAndResumesTheCoroutineWaitingForIt)
{
    InitPersistentManager();
    ManagedOperation* operation = TessalyEngine::Resources::UnloadUnusedAssets();
    ASSERT_NE(nullptr, operation);
    EXPECT_FALSE(operation->GetIsDone());
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_TRUE(operation->GetIsDone());
    EXPECT_EQ(1.0f, operation->GetProgress());
    operation->Finalize();

    // A coroutine that yields the operation resumes when the main thread completes it, not before.
    auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Loader"));
    Game::Loader* loader = gameObject->AddComponent<Game::Loader>();
    ASSERT_NE(nullptr, loader);
    loader->StartCoroutine(loader->AwaitCleanup());
    EXPECT_EQ(1, loader->stage);
    RunFrame();
    RunFrame();
    EXPECT_EQ(1, loader->stage);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_EQ(2, loader->stage);
    TessalyEngine::Object::DestroyImmediate(gameObject);
    DestroyPreloadManager();
    CleanupPersistentManager();
}

namespace
{
// The bundled scene's file: a scene without objects.
const std::string& ForestSceneFile()
{
    static const std::string path = testing::TempDir() + "tessaly-forest-" + std::to_string(getpid());
    return path;
}

bool BundleHoldsForest(const std::string& name, std::string& scenePath, std::string& filePath)
{
    if (name != "Forest")
        return false;
    scenePath = "Assets/Bundled/Forest.tessaly";
    filePath = ForestSceneFile();
    return true;
}
} // namespace

// A background load by name: its progress holds short of the end while activation is not allowed, then
// the scene activates additively and the scripts hear of it.
TEST_F(SceneApi, AnAsyncLoadHoldsBeforeActivationUntilAllowedAndThenTellsTheScripts)
{
    InitPersistentManager();
    RegisterBindingsModule();
    SetSceneInAssetBundleLookup(&BundleHoldsForest);
    // The scene's file is read through the engine's file layer.
    const bool ownsFileSystem = FileSystemRootInstance() == nullptr;
    if (ownsFileSystem)
        CreateFileSystemRoot();
    {
        const dynamic_array<uint8_t> scene = SerializedFileWriter(SerializedFileWriter::Options{}).Write();
        ASSERT_FALSE(scene.empty());
        FILE* file = std::fopen(ForestSceneFile().c_str(), "wb");
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(scene.size(), std::fwrite(scene.data(), 1, scene.size(), file));
        std::fclose(file);
    }
    std::string* log = new std::string;
    auto* loaded = SceneManager::SceneLoadedAction::Create(
        [log](Scene scene, LoadSceneMode mode) { *log += NameOf(scene) + " " + std::to_string(mode) + ";"; });
    SceneManager::AddSceneLoaded(loaded);

    ManagedOperation* operation =
        SceneManager::LoadSceneAsync(pravix::Str("Forest"), TessalyEngine::SceneManagement::kLoadSceneModeAdditive);
    ASSERT_NE(nullptr, operation);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetAllowSceneActivation(false);
    EXPECT_FALSE(operation->GetAllowSceneActivation());
    // The loading thread sets the progress before it marks the load performed: under load it can stop
    // between the two, so the wait is for the mark.
    const auto* native = static_cast<const PreloadManagerOperation*>(static_cast<AsyncOperation*>(operation->m_Ptr));
    for (int frame = 0; frame < 5000 && native->GetState() == kOperationPending; frame++)
    {
        PreloadManagerInstance().UpdateMainThread();
        EngineThread::SleepSeconds(0.001);
    }
    ASSERT_EQ(kOperationPerformed, native->GetState());
    for (int frame = 0; frame < 5; frame++)
        PreloadManagerInstance().UpdateMainThread();
    EXPECT_FALSE(operation->GetIsDone());
    EXPECT_FLOAT_EQ(0.9f, operation->GetProgress());
    EXPECT_EQ("", *log);

    operation->SetAllowSceneActivation(true);
    PreloadManagerInstance().UpdateMainThread();
    EXPECT_TRUE(operation->GetIsDone());
    EXPECT_EQ("Forest 1;", *log);

    // Any mode but additive loads as single; the synchronous form completes by the next frame.
    SceneManager::LoadScene(pravix::Str("Forest"), static_cast<LoadSceneMode>(2));
    PreloadManagerInstance().UpdateMainThread();
    EXPECT_EQ("Forest 1;Forest 0;", *log);

    SceneManager::RemoveSceneLoaded(loaded);
    delete log;
    operation->Finalize();
    SetSceneInAssetBundleLookup(nullptr);
    std::remove(ForestSceneFile().c_str());
    DestroyPreloadManager();
    if (ownsFileSystem)
        DestroyFileSystemRoot();
    CleanupPersistentManager();
}
