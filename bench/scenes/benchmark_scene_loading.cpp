// A scene of 20,000 root game objects with their transforms (40,000 objects), written by the engine's
// serialized file writer, loaded additively through the preload manager as the player does, one frame
// after another: loading on the loading thread, integration and activation on the main thread. The
// references: the same file's objects loaded through the persistent manager alone (read, created,
// registered and awoken, never activated), and read() of the file into memory. Counters, in
// milliseconds per load: the worst main-thread frame while the load runs (before activation), the
// activation frame, and the load split into reading with object creation (the loading thread), the
// awake and the rest of activation (the main thread); the persistent manager's load split into
// opening the file, object creation with reading, and registering with the awake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "SceneBenchEngine.h"
#include "bench/PlainRead.h"

namespace sceneloadingbench
{
constexpr int kGameObjectCount = 20000;

struct Fixture
{
    std::string path;
    size_t size = 0;

    Fixture()
    {
        StartSceneBenchEngine();

        char folder[] = "/tmp/tessaly-scenes-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        path = std::string(folder) + "/level0";
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        std::vector<GameObject*> created;
        int64_t pathID = 1;
        for (int i = 0; i < kGameObjectCount; i++)
        {
            GameObject* gameObject = CreateGameObjectWithComponents("Root", "Transform", nullptr);
            writer.AddObject(pathID++, gameObject->GetComponentAtIndex(0));
            writer.AddObject(pathID++, *gameObject);
            created.push_back(gameObject);
        }
        if (!writer.WriteToFile(path.c_str()))
            std::abort();
        for (GameObject* gameObject : created)
            DestroyObjectChecked(gameObject, false);
        size = static_cast<size_t>(GetFileLength(path.c_str()));
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

double MillisecondsSince(uint64_t start)
{
    return static_cast<double>(MachTicksToNanoseconds(MachAbsoluteTime() - start)) / 1e6;
}

// Destroys every game object (and with it its components) and forgets the file.
void DestroyLoadedObjects()
{
    dynamic_array<int32_t> gameObjects(kMemTempAlloc);
    Object::FindInstanceIDsOfType(GameObject::GetStaticTypeRecord(), gameObjects, false);
    for (int32_t instanceID : gameObjects)
    {
        if (Object* object = InstanceIDToObjectThreadSafe(instanceID, 0))
            DestroyObjectChecked(object, false);
    }
}

// What the operation reports when it is done, and when the scene's awake starts and ends.
struct LoadPhases
{
    double perform = 0.0;
    double integration = 0.0;
    double awake = 0.0;
    uint64_t awakeStart = 0;

    static void OnTimings(void* user, const OperationTimings* timings, const std::string&)
    {
        auto* phases = static_cast<LoadPhases*>(user);
        phases->perform += timings->perform;
        phases->integration += timings->integration;
    }
    static void OnIntegrating(void* user, SceneHandle, LoadSceneOperationData*, int)
    {
        static_cast<LoadPhases*>(user)->awakeStart = MachAbsoluteTime();
    }
    static void OnIntegrated(void* user, SceneHandle, LoadSceneOperationData*, int)
    {
        auto* phases = static_cast<LoadPhases*>(user);
        phases->awake += MillisecondsSince(phases->awakeStart);
    }
};

void BM_LoadScene(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    double worstSlice = 0.0;
    double worstActivation = 0.0;
    LoadPhases phases;
    SceneLoadTimingsCallbacks().Register(nullptr, &LoadPhases::OnTimings, &phases);
    EngineCallbacks::Get().integratingScene.Register(nullptr, &LoadPhases::OnIntegrating, &phases);
    EngineCallbacks::Get().integratedScene.Register(nullptr, &LoadPhases::OnIntegrated, &phases);
    for (auto _ : state)
    {
        InitPersistentManager();
        RuntimeSceneManager& scenes = *RuntimeSceneManagerInstance();
        LoadSceneOperation* operation =
            CreateSceneLoadOperation(scenes, "Assets/Scenes/Large.tessaly", fixture.path, std::string(), SceneGUID(), 0,
                                     kLoadSceneAdditive, false, nullptr);
        while (!operation->IsDone())
        {
            const uint64_t start = MachAbsoluteTime();
            PreloadManagerInstance().UpdateMainThread();
            const double frame = MillisecondsSince(start);
            if (operation->IsDone())
                worstActivation = std::max(worstActivation, frame);
            else
                worstSlice = std::max(worstSlice, frame);
        }
        operation->Release();
        state.PauseTiming();
        DestroyLoadedObjects();
        scenes.UnloadAllLoadedScenes();
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    EngineCallbacks::Get().integratedScene.Unregister(&LoadPhases::OnIntegrated, &phases);
    EngineCallbacks::Get().integratingScene.Unregister(&LoadPhases::OnIntegrating, &phases);
    SceneLoadTimingsCallbacks().Unregister(&LoadPhases::OnTimings, &phases);
    const double loads = static_cast<double>(state.iterations());
    state.counters["worst_frame_ms"] = worstSlice;
    state.counters["activation_ms"] = worstActivation;
    state.counters["read_and_create_ms"] = phases.perform / loads;
    state.counters["awake_ms"] = phases.awake / loads;
    state.counters["activation_rest_ms"] = (phases.integration - phases.awake) / loads;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.size));
}

void BM_LoadFileThroughPersistentManager(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    double opening = 0.0;
    double creation = 0.0;
    double awake = 0.0;
    for (auto _ : state)
    {
        InitPersistentManager();
        PersistentManager& persistent = *PersistentManagerInstance();
        uint64_t start = MachAbsoluteTime();
        if (persistent.GetSerializedFile(fixture.path.c_str()) == nullptr)
        {
            state.SkipWithError("the scene file did not open");
            break;
        }
        opening += MillisecondsSince(start);
        start = MachAbsoluteTime();
        dynamic_array<int32_t> loaded(kMemTempAlloc);
        persistent.LoadFileCompletelyThreaded(fixture.path.c_str(), nullptr, loaded, -1, 0);
        creation += MillisecondsSince(start);
        start = MachAbsoluteTime();
        persistent.IntegrateAllQueuedObjects();
        awake += MillisecondsSince(start);
        state.PauseTiming();
        DestroyLoadedObjects();
        persistent.UnloadStream(fixture.path.c_str(), true);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    const double loads = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["open_ms"] = opening / loads;
    state.counters["create_and_read_ms"] = creation / loads;
    state.counters["register_and_awake_ms"] = awake / loads;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.size));
}

void BM_PlainRead(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    PlainReadBuffer buffer(fixture.size);
    for (auto _ : state)
    {
        ReadWholeFile(fixture.path.c_str(), buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.size));
}
} // namespace sceneloadingbench

BENCHMARK(sceneloadingbench::BM_LoadScene)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneloadingbench::BM_LoadFileThroughPersistentManager)->Unit(benchmark::kMillisecond);
BENCHMARK(sceneloadingbench::BM_PlainRead)->Unit(benchmark::kMillisecond);
