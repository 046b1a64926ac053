#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "Platform/Enlighten/GeoMemory.h"
#include "Platform/Enlighten/ThreadGroup.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"
#include "Runtime/Scenes/TessalyScene.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
int EnlightenWorkerThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == "EnlightenWorker" ? 1 : 0;
    }
    return count;
}

// The workers name themselves once they run: waits (bounded) for that many to have done so.
int EnlightenWorkerThreadsOnceNamed(int expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int count = EnlightenWorkerThreads();
    while (count != expected && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        count = EnlightenWorkerThreads();
    }
    return count;
}

Hash128 HashOf(uint8_t first)
{
    Hash128 hash;
    for (uint8_t i = 0; i < 16; ++i)
        hash.bytes[i] = uint8_t(first + i);
    return hash;
}

// Holds the solver's worker inside a command until released.
class HoldCommand : public Enlighten::Command
{
public:
    explicit HoldCommand(std::shared_future<void> release) : m_Release(release) {}
    void Execute(Enlighten::CpuWorker&) const override { m_Release.wait(); }
    std::unique_ptr<Enlighten::Command> Clone() const override { return std::make_unique<HoldCommand>(*this); }

private:
    std::shared_future<void> m_Release;
};

// A kit allocator of its own (the one before is restored) and, when asked, active lightmap settings.
class EnlightenRuntimeManagerTest : public testing::Test
{
protected:
    EnlightenRuntimeManagerTest() : m_PreviousAllocator(Geo::GetMemoryAllocator())
    {
        Geo::SetMemoryAllocator(&m_Allocator);
    }
    ~EnlightenRuntimeManagerTest() override
    {
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        if (m_Settings != nullptr)
            Object::DestroyAndFree(m_Settings);
        Geo::SetMemoryAllocator(m_PreviousAllocator);
    }
    LightmapSettings& ActiveSettings()
    {
        m_Settings = gitest::NewObject<LightmapSettings>();
        m_Settings->ResetToDefaults();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
        return *m_Settings;
    }
    // One system per atlas, each with one renderer of instance id 1000 + its index.
    void MapSystems(int count)
    {
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        for (int i = 0; i < count; ++i)
        {
            EnlightenRendererInformation renderer;
            renderer.instanceID = 1000 + i;
            renderer.systemId = i;
            mapping.m_Renderers.push_back(renderer);
            EnlightenSystemInformation system;
            system.rendererIndex = uint32_t(i);
            system.rendererSize = 1;
            system.atlasIndex = i;
            system.inputSystemHash = HashOf(uint8_t(0x10 * (i + 1)));
            system.radiositySystemHash = HashOf(uint8_t(0x10 * (i + 1) + 1));
            mapping.m_Systems.push_back(system);
            EnlightenSystemAtlasInformation atlas;
            atlas.firstSystemId = i;
            mapping.m_SystemAtlases.push_back(atlas);
        }
        mapping.RebuildRendererIndex();
    }

    Geo::AnsiAllocator m_Allocator;
    Geo::IGeoMemoryAllocator* m_PreviousAllocator;
    LightmapSettings* m_Settings = nullptr;
};

TEST_F(EnlightenRuntimeManagerTest, WithRealtimeOffTheUpdateSendsTheSolverNothingEvenWithDataLoaded)
{
    ActiveSettings().GetGISettings().m_EnableRealtimeLightmaps = false;
    MapSystems(1);
    EnlightenRuntimeManager manager(8);
    manager.LoadGIData("Levels/GI/Forest");
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    const uint64_t commands = manager.GetUpdateManager()->GetCommandCount();
    for (int frame = 0; frame < 3; ++frame)
        manager.Update();
    EXPECT_EQ(manager.GetUpdateManager()->GetCommandCount(), commands);
    EXPECT_EQ(manager.GetUpdateCount(), 0u);
    EXPECT_EQ(manager.GetEnvironmentHash(), Hash128()) << "the environment is not forced out while off";

    manager.SetForceRealtime(true);
    manager.Update();
    EXPECT_EQ(manager.GetUpdateCount(), 1u) << "forcing realtime runs it regardless of the settings";
}

TEST_F(EnlightenRuntimeManagerTest, WithoutLightmapSettingsTheScalesAreOneAndAQuarterOfTheProcessorsWork)
{
    EnlightenRuntimeManager manager(8);
    EXPECT_EQ(manager.GetWorkerProperties().m_Mode, 1);
    EXPECT_FLOAT_EQ(manager.GetWorkerProperties().m_BounceScale, 0.9f);
    manager.LoadGIData("GI/Empty");
    EXPECT_EQ(manager.GetUpdateManager(), nullptr) << "no scene wants GI data: no solver, no threads";

    LightmapSettings& settings = ActiveSettings();
    MapSystems(1);
    settings.m_RuntimeCPUUsage = 50;
    GISettings& gi = settings.GetGISettings();
    gi.m_BounceScale = 2.0f;
    gi.m_IndirectOutputScale = 3.0f;
    gi.m_TemporalCoherenceThreshold = 4.0f;
    manager.LoadGIData("GI/Scene");
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    EXPECT_EQ(manager.GetWorkerCount(), 4);
    EXPECT_FLOAT_EQ(manager.GetWorkerProperties().m_BounceScale, 2.0f);

    // The settings leave with their scene; the manager runs on, forced.
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    manager.SetForceRealtime(true);
    manager.Update();
    const Enlighten::UpdateManagerWorkerProperties& properties = manager.GetWorkerProperties();
    EXPECT_EQ(properties.m_Mode, 2);
    EXPECT_FLOAT_EQ(properties.m_BounceScale, 1.0f);
    EXPECT_FLOAT_EQ(properties.m_IndirectOutputScale, 1.0f);
    EXPECT_FLOAT_EQ(properties.m_TemporalCoherenceThreshold, 1.0f);
    EXPECT_FLOAT_EQ(properties.m_InputLightingThreshold, 0.2f);
    EXPECT_EQ(manager.GetWorkerCount(), 2) << "a quarter of 8 processors";
    EXPECT_EQ(manager.GetUpdateCount(), 1u);
}

TEST_F(EnlightenRuntimeManagerTest, EachFrameRunsOneSolverUpdateAndResendsChangedSettingsOnly)
{
    LightmapSettings& settings = ActiveSettings();
    MapSystems(1);
    EnlightenRuntimeManager manager(4);
    manager.LoadGIData("GI/Scene");
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    uint64_t commands = solver->GetCommandCount();
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(solver->GetCommandCount(), commands + 3)
        << "the load forces the environment out (removed and marked: no render settings), then the update";
    EXPECT_EQ(solver->GetUpdateCount(), 1u);

    commands = solver->GetCommandCount();
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(solver->GetCommandCount(), commands + 1) << "nothing changed: only the update";

    settings.GetGISettings().m_BounceScale = 2.5f;
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(solver->GetCommandCount(), commands + 4) << "properties, counter request, update";
    EXPECT_FLOAT_EQ(manager.GetWorkerProperties().m_BounceScale, 2.5f);
    EXPECT_EQ(manager.GetUpdateCount(), 3u);
}

TEST_F(EnlightenRuntimeManagerTest, ABusySolverGetsNothingMoreThatFrame)
{
    ActiveSettings();
    MapSystems(1);
    EnlightenRuntimeManager manager(4);
    manager.LoadGIData("GI/Scene");
    HLRTManager* solver = manager.GetUpdateManager();
    std::promise<void> release;
    solver->EnqueueCommand(HoldCommand(release.get_future().share()));
    manager.Update();
    ASSERT_TRUE(solver->IsBusy());
    EXPECT_TRUE(manager.RequestRendererAlbedoUpdate(1000));
    const uint64_t commands = solver->GetCommandCount();
    manager.Update();
    EXPECT_EQ(solver->GetCommandCount(), commands);
    EXPECT_EQ(manager.GetUpdateCount(), 1u);
    EXPECT_EQ(manager.GetAlbedoRequests(), std::vector<Hash128>{HashOf(0x10)}) << "left for a later frame";
    release.set_value();
    solver->FlushCommands();
    manager.Update();
    EXPECT_EQ(manager.GetUpdateCount(), 2u);
}

TEST_F(EnlightenRuntimeManagerTest, AChangedCPUUsageRecreatesTheSolverWithItsThreads)
{
    LightmapSettings& settings = ActiveSettings();
    MapSystems(1);
    {
        EnlightenRuntimeManager manager(8);
        manager.LoadGIData("GI/Scene");
        EXPECT_EQ(manager.GetWorkerCount(), 2);
        EXPECT_EQ(EnlightenWorkerThreadsOnceNamed(2), 2);
        settings.m_RuntimeCPUUsage = 50;
        manager.Update();
        EXPECT_EQ(manager.GetWorkerCount(), 4);
        ASSERT_NE(manager.GetUpdateManager(), nullptr);
        EXPECT_EQ(manager.GetUpdateManager()->GetProperties().m_ThreadGroup->GetNumThreads(), 4);
        EXPECT_EQ(EnlightenWorkerThreadsOnceNamed(4), 4) << "the old group's threads ended";
        manager.GetUpdateManager()->FlushCommands();
        EXPECT_EQ(manager.GetUpdateManager()->GetUpdateCount(), 1u) << "the new solver ran the frame's update";
    }
    EXPECT_EQ(EnlightenWorkerThreads(), 0) << "destroying the manager ends its threads";
}

TEST_F(EnlightenRuntimeManagerTest, WithoutAKitAllocatorThereIsNoSolverAndUpdatesDoNothing)
{
    Geo::SetMemoryAllocator(nullptr);
    ActiveSettings();
    MapSystems(1);
    EnlightenRuntimeManager manager(4);
    manager.LoadGIData("GI/Scene");
    EXPECT_EQ(manager.GetUpdateManager(), nullptr);
    manager.Update();
    EXPECT_EQ(manager.GetUpdateCount(), 0u);
    EXPECT_EQ(EnlightenWorkerThreads(), 0) << "the thread group of the failed solver was released";
}

TEST_F(EnlightenRuntimeManagerTest, RendererAlbedoRequestsNameTheRenderersSystem)
{
    ActiveSettings();
    MapSystems(2);
    EnlightenRuntimeManager manager(1);
    EXPECT_TRUE(manager.RequestRendererAlbedoUpdate(1001));
    EXPECT_FALSE(manager.RequestRendererAlbedoUpdate(77)) << "a renderer of no system";
    EXPECT_EQ(manager.GetAlbedoRequests(), std::vector<Hash128>{HashOf(0x20)});
}

TEST_F(EnlightenRuntimeManagerTest, PublishingWarnsOncePerAtlasWithoutOutputAndGivesItTheBlackTexture)
{
    ActiveSettings();
    MapSystems(2);
    LogCapture log;
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData("GI/Scene");
    EXPECT_EQ(log.Count("GI output for inputsystem: 101112131415161718191a1b1c1d1e1f "
                        "(1112131415161718191a1b1c1d1e1f20) is missing."),
              1);
    EXPECT_EQ(log.Count("GI output for inputsystem:"), 2);
    SharedLightmapSettingsData* shared = m_Settings->AcquireSharedData();
    ASSERT_EQ(shared->m_RealtimeLightmapTextureIDs.size(), 2u);
    for (const RealtimeLightmapTextureIDs& atlas : shared->m_RealtimeLightmapTextureIDs)
        for (TextureID texture : atlas.textures)
            EXPECT_EQ(texture, GetBuiltinBlackTextureId());
    shared->DropReference(kMemDefault);
    EXPECT_EQ(manager.GetEnvironmentHash().bytes[0], 0xff) << "realtime on: the environment goes out next";
}

TEST(EnlightenRuntimeManagerPathTest, SceneGIDataLivesInTheGIFolderBesideTheSceneFile)
{
    const struct
    {
        const char* scene;
        const char* data;
    } cases[] = {
        {"Levels/Forest.tessaly", "Levels/GI/Forest"},
        {"Assets/Levels/Cave.v2.tessaly", "Assets/Levels/GI/Cave.v2"},
        {"Forest.tessaly", "GI/Forest"},
        {"Levels/Plain", "Levels/GI/Plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnlightenRuntimeManager::SceneGIDataPath(c.scene), c.data) << c.scene;
}

TEST_F(EnlightenRuntimeManagerTest, ASceneWithoutBuildIndexLoadsFromBesideItsOwnFile)
{
    TessalyScene* scene = NewTessalyScene("Levels/Forest.tessaly", "", SceneGUID(), -1);
    EnlightenRuntimeManager manager(1);
    manager.LoadSceneGI(*scene);
    EXPECT_EQ(manager.GetDataPath(), "Levels/GI/Forest");
    scene->Release();
}
} // namespace
