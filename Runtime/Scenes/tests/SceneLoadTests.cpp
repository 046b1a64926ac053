#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/tests/ScenesTestSupport.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
void RecordMethod(const char*, const char*, const char*, const char* methodName)
{
    SceneEvents().push_back(std::string("method ") + methodName);
}

// A run-on-load manager in its slot with one engine method before the awake and one game method after.
struct RunOnLoadMethods
{
    RunOnLoadMethods()
    {
        manager = static_cast<RuntimeInitializeOnLoadManager*>(Object::Produce(
            RuntimeInitializeOnLoadManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        manager->m_AssemblyNames.push_back(EngineString("Game.dll"));
        manager->m_NamespaceNames.push_back(EngineString(""));
        RuntimeInitializeClassInfo classInfo;
        classInfo.m_ClassName = "Boot";
        manager->m_ClassInfos.push_back(classInfo);
        for (const char* name : {"BeforeAwake", "AfterAwake"})
        {
            RuntimeInitializeMethodInfo method;
            method.m_MethodName = name;
            manager->m_ClassMethodInfos.push_back(method);
        }
        manager->m_BeforeTessalyMethodExecutionOrders.push_back(0);
        manager->m_AfterMethodExecutionOrders.push_back(1);
        SetGameManagerByIndex(kRuntimeInitializeOnLoadManager, manager);
        RuntimeInitializeOnLoadManager::SetMethodRunner(&RecordMethod);
    }
    ~RunOnLoadMethods()
    {
        RuntimeInitializeOnLoadManager::SetMethodRunner(nullptr);
        SetGameManagerByIndex(kRuntimeInitializeOnLoadManager, nullptr);
        Object::DestroyAndFree(manager);
    }
    RuntimeInitializeOnLoadManager* manager;
};

TEST_F(SceneLoadingTest, ALargeFirstSceneIntegratesWithinTheFrameBudgetAndAwakesInFileOrder)
{
    constexpr int kGameObjects = 2500;
    constexpr int kTextures = 2500;
    // Three objects per game object: 10,000 objects in all.
    const std::string file = WriteScene("level0", kGameObjects, kTextures);
    RunOnLoadMethods methods;
    FixedIntegrationClock clock;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneFirst, &scene);
    const int mostTexturesInAFrame = RunFramesUntilDone(*operation);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);

    // On a clock that only the textures' awakes move, a frame integrates until they have spent the
    // budget, and no further.
    const int budget = PreloadManager::BudgetForPriority(EngineThread::kBelowNormalPriority);
    EXPECT_EQ(mostTexturesInAFrame, static_cast<int>(budget * 1000000ull / SceneTestTexture::kAwakeNanoseconds));

    const std::vector<std::string>& events = SceneEvents();
    ASSERT_EQ(events.size(), size_t(kGameObjects + 2));
    EXPECT_EQ(events.front(), "method BeforeAwake");
    EXPECT_EQ(events.back(), "method AfterAwake");
    for (int i = 0; i < kGameObjects; i++)
        ASSERT_EQ(events[i + 1], "awake " + std::to_string(i));

    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(Scenes().GetActiveScene(), scene);
    EXPECT_EQ(scene->CountRoots(), size_t(kGameObjects));
    EXPECT_EQ(scene->GetName(), "level0");
    operation->Release();
}

TEST_F(SceneLoadingTest, HeldActivationStaysAtNinetyPercentUntilAllowed)
{
    const std::string file = WriteScene("held", 3, 0);
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
    operation->SetAllowSceneActivation(false);
    for (int frame = 0; frame < 5000 && operation->GetState() != kOperationPerformed; frame++)
    {
        PreloadManagerInstance().UpdateMainThread();
        EngineThread::SleepSeconds(0.001);
    }
    for (int frame = 0; frame < 5; frame++)
        PreloadManagerInstance().UpdateMainThread();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_EQ(scene->GetLoadState(), kSceneLoading);
    EXPECT_NE(Scenes().FindSceneByHandle(scene->GetHandle()), nullptr);
    EXPECT_TRUE(SceneEvents().empty());

    operation->SetAllowSceneActivation(true);
    PreloadManagerInstance().UpdateMainThread();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(SceneEvents().size(), 3u);
    operation->Release();
}

std::string s_TimedName;
OperationTimings s_Timings;

void RecordTimings(const OperationTimings* timings, const std::string& name)
{
    s_TimedName = name;
    s_Timings = *timings;
}

TEST_F(SceneLoadingTest, AnUrgentLoadCompletesInTheNextFrameAndItsTimingsCarryTheScenePath)
{
    const std::string file = WriteScene("urgent", 2, 0);
    SceneLoadTimingsCallbacks().Register(&RecordTimings);
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation =
        CreateSceneLoadOperation(Scenes(), "Assets/Scenes/Urgent.tessaly", file, std::string(), SceneGUID(), 3,
                                 kLoadSceneAdditive, true, &scene);
    PreloadManagerInstance().UpdateMainThread();
    SceneLoadTimingsCallbacks().Unregister(&RecordTimings);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_EQ(scene->GetBuildIndex(), 3);
    EXPECT_EQ(s_TimedName, "Assets/Scenes/Urgent.tessaly");
    EXPECT_GE(s_Timings.total, s_Timings.perform);
    operation->Release();
}

TEST_F(SceneLoadingTest, ASceneFileOfAnUnknownVersionIsReportedAndStillLoadsAnEmptyScene)
{
    const std::string file = m_Folder / "broken";
    filesystemtest::WriteFileBytes(file, std::string(64, 'x'));
    LogCapture log;
    TessalyScene* scene = nullptr;
    LoadSceneOperation* operation = Load(file, kLoadSceneAdditive, &scene);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(scene->GetLoadState(), kSceneLoaded);
    EXPECT_FALSE(scene->HasRoots());
    // Its header reads as a format version far above the newest.
    EXPECT_EQ(log.Count("Failed to load '" + file +
                        "' because its serialized file version is higher than what this version of Tessaly supports."),
              1);
    operation->Release();
}

TEST_F(SceneLoadingTest, SingleLoadsReplaceScenesKeepingDontDestroyOnLoadAndAdditiveLoadsAddBeside)
{
    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    TessalyScene* empty = Scenes().GetActiveScene();
    EXPECT_EQ(empty->GetBuildIndex(), -1);
    const std::string fileA = WriteScene("a", 3, 0);
    const std::string fileB = WriteScene("b", 2, 0);
    const std::string fileC = WriteScene("c", 1, 0);

    TessalyScene* sceneA = nullptr;
    LoadSceneOperation* loadA = Load(fileA, kLoadSceneSingle, &sceneA);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_EQ(Scenes().GetLoadedScenes(), std::vector<TessalyScene*>{sceneA});
    EXPECT_EQ(Scenes().GetActiveScene(), sceneA);
    ASSERT_EQ(RootNames(*sceneA), (std::vector<std::string>{"Root 0", "Root 1", "Root 2"}));

    Transform* kept = sceneA->FirstRoot();
    const int32_t keptID = kept->GetGameObject().GetInstanceID();
    EXPECT_TRUE(Scenes().DontDestroyOnLoad(&kept->GetGameObject()));
    EXPECT_TRUE(Scenes().DontDestroyOnLoad(kept));
    EXPECT_EQ(Scenes().GetDontDestroyOnLoadList(), (std::vector<int32_t>{keptID, keptID}));
    EXPECT_EQ(RootNames(*sceneA), (std::vector<std::string>{"Root 1", "Root 2"}));
    const int32_t droppedID = sceneA->FirstRoot()->GetGameObject().GetInstanceID();

    TessalyScene* sceneB = nullptr;
    LoadSceneOperation* loadB = Load(fileB, kLoadSceneSingle, &sceneB);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_EQ(Scenes().GetLoadedScenes(), std::vector<TessalyScene*>{sceneB});
    EXPECT_EQ(Scenes().GetActiveScene(), sceneB);
    EXPECT_NE(InstanceIDToObjectThreadSafe(keptID, 0), nullptr);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(droppedID, 0), nullptr);
    EXPECT_EQ(InstanceIDToObjectThreadSafe(keptID, 0)->GetHideFlags() & 4, 0u);

    TessalyScene* sceneC = nullptr;
    LoadSceneOperation* loadC = Load(fileC, kLoadSceneAdditive, &sceneC);
    PreloadManagerInstance().WaitForAllOperations();
    EXPECT_EQ(Scenes().GetLoadedScenes(), (std::vector<TessalyScene*>{sceneB, sceneC}));
    EXPECT_EQ(Scenes().GetActiveScene(), sceneB);
    EXPECT_EQ(RootNames(*sceneB), (std::vector<std::string>{"Root 0", "Root 1"}));
    EXPECT_EQ(RootNames(*sceneC), (std::vector<std::string>{"Root 0"}));

    EXPECT_TRUE(Scenes().SetActiveScene(*sceneC));
    EXPECT_TRUE(Scenes().UnloadScene(*sceneC));
    EXPECT_EQ(Scenes().GetActiveScene(), sceneB);
    LogCapture log;
    EXPECT_FALSE(Scenes().UnloadScene(*sceneB));
    EXPECT_TRUE(
        log.Contains("Unloading the last loaded scene Assets/Scenes/b.tessaly(build index: 0), is not supported."));
    for (LoadSceneOperation* operation : {loadA, loadB, loadC})
        operation->Release();
}

TEST_F(SceneLoadingTest, UnloadingFinishesWhenARootRefusesToBeDestroyed)
{
    const std::string fileA = WriteScene("a", 2, 0);
    const std::string fileB = WriteScene("b", 1, 0);
    TessalyScene* sceneA = nullptr;
    TessalyScene* sceneB = nullptr;
    LoadSceneOperation* loadA = Load(fileA, kLoadSceneAdditive, &sceneA);
    LoadSceneOperation* loadB = Load(fileB, kLoadSceneAdditive, &sceneB);
    PreloadManagerInstance().WaitForAllOperations();
    // Unloading from a deactivation hook: the root being deactivated refuses its destruction.
    GameObject& refusing = sceneA->FirstRoot()->GetGameObject();
    bool unloaded = false;
    int calls = 0;
    SceneTestRecorder::s_OnDeactivate = [&]
    {
        if (calls++ == 0)
            unloaded = Scenes().UnloadScene(*sceneA);
    };
    LogCapture log;
    refusing.SetActive(false);
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(log.Contains("Cannot destroy GameObject while it is being activated or deactivated."));
    EXPECT_EQ(Scenes().GetLoadedScenes(), std::vector<TessalyScene*>{sceneB});
    loadA->Release();
    loadB->Release();
}

TEST_F(SceneLoadingTest, DontDestroyOnLoadTakesOnlyRootsAndTheirComponents)
{
    ASSERT_TRUE(Scenes().CreateAndActivateEmptyScene());
    GameObject* parent = CreateGameObjectWithComponents("Parent", "Transform", nullptr);
    GameObject* child = CreateGameObjectWithComponents("Child", "Transform", nullptr);
    dynamic_cast<Transform*>(child->FindTransform())->SetParent(dynamic_cast<Transform*>(parent->FindTransform()), 0);
    LogCapture log;
    EXPECT_FALSE(Scenes().DontDestroyOnLoad(child));
    EXPECT_FALSE(Scenes().DontDestroyOnLoad(nullptr));
    EXPECT_EQ(log.Count("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects."), 2);
    EXPECT_TRUE(Scenes().DontDestroyOnLoad(parent->FindTransform()));
    EXPECT_EQ(dynamic_cast<Transform*>(parent->FindTransform())->GetScene(), nullptr);
    // A destroyed entry goes at the next collection.
    DestroyObjectChecked(parent, false);
    std::set<int32_t> kept;
    Scenes().CollectDontDestroyOnLoad(kept);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(Scenes().GetDontDestroyOnLoadList().empty());
}
} // namespace
