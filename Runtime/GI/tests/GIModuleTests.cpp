#include <gtest/gtest.h>

#include "Platform/Enlighten/GeoErrorLog.h"
#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GILoopSteps.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Testing/LogCapture.h"

extern const ModuleRegistration TESSALY_MODULE_RECORD(tessaly_gi);

namespace
{
// The test binary started the module; the test shuts it down and starts it again.
TEST(GIModuleTest, StartupPublishesTheManagerAndTheKitAllocatorAndShutdownTakesBoth)
{
    TESSALY_MODULE_RECORD(tessaly_gi).cleanupModule();
    EXPECT_EQ(GetEnlightenRuntimeManager(), nullptr);
    EXPECT_EQ(GetGlobalIlluminationInterface(), nullptr);
    EXPECT_EQ(Geo::AlignedMalloc(64, 16), nullptr) << "no kit allocation without the module";
    RealtimeGIUpdateStep();

    TESSALY_MODULE_RECORD(tessaly_gi).registerModule();
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetGlobalIlluminationInterface(), manager);
    void* memory = Geo::AlignedMalloc(64, 16);
    EXPECT_NE(memory, nullptr);
    Geo::AlignedFree(memory);
    {
        LogCapture log;
        Geo::LogError("kit trouble");
        EXPECT_TRUE(log.Contains("kit trouble")) << "the kit's errors reach the engine's log";
    }
    LightmapSettings* settings = gitest::NewObject<LightmapSettings>();
    settings->ResetToDefaults();
    settings->GetSceneMapping().m_Probesets.push_back(Hash128{{0x77}});
    SetGameManagerByIndex(kLightmapSettingsManager, settings);
    manager->LoadGIData("GI/Module");
    RealtimeGIUpdateStep();
    EXPECT_EQ(manager->GetUpdateCount(), 1u) << "the step runs the manager's frame";
    SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
    Object::DestroyAndFree(settings);

    TESSALY_MODULE_RECORD(tessaly_gi).cleanupModule();
    EXPECT_EQ(GetEnlightenRuntimeManager(), nullptr);
    EXPECT_EQ(GetGlobalIlluminationInterface(), nullptr);
    RealtimeGIUpdateStep();
    TESSALY_MODULE_RECORD(tessaly_gi).registerModule();
}
} // namespace
