// A scene of 20,000 root game objects with their transforms (40,000 objects), written by the engine's
// serialized file writer, loaded additively through the preload manager as the player does, one frame
// after another: loading on the loading thread, integration and activation on the main thread. The
// reference is read() of the same file into memory. Counters: the worst main-thread frame while
// the load runs (before activation) and the activation frame, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManager.h"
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

void BM_LoadScene(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    double worstSlice = 0.0;
    double worstActivation = 0.0;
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
        dynamic_array<int32_t> gameObjects(kMemTempAlloc);
        Object::FindInstanceIDsOfType(GameObject::GetStaticTypeRecord(), gameObjects, false);
        for (int32_t instanceID : gameObjects)
        {
            if (Object* object = InstanceIDToObjectThreadSafe(instanceID, 0))
                DestroyObjectChecked(object, false);
        }
        scenes.UnloadAllLoadedScenes();
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstSlice;
    state.counters["activation_ms"] = worstActivation;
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
BENCHMARK(sceneloadingbench::BM_PlainRead)->Unit(benchmark::kMillisecond);
