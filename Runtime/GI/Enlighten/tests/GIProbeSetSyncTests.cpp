#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::string Int32Bytes(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

Hash128 ProbeSetHash(uint8_t id)
{
    Hash128 hash;
    hash.bytes[0] = id;
    return hash;
}

// Three light probes whose last two are probe set 0xe0 (and 0xf0 claims two from the last); a flat grey
// sky; the probe sets' data in the GI folder.
class GIProbeSetSyncTest : public gitest::GIBlobFixture
{
protected:
    GIProbeSetSyncTest()
    {
        LightProbeTetrahedralization data;
        for (int i = 0; i < 3; ++i)
            data.positions.push_back(Vector3f(float(i), 0.0f, 0.0f));
        dynamic_array<SphericalHarmonicsL2> baked;
        baked.resize_fill(3, SphericalHarmonicsL2{});
        dynamic_array<LightProbeSetEntry> sets;
        sets.push_back({ProbeSetHash(0xe0), 1, 2});
        sets.push_back({ProbeSetHash(0xf0), 2, 2});
        EXPECT_TRUE(m_Probes.Load(std::move(data), std::move(baked), std::move(sets)));
        SetCurrentLightProbes(&m_Probes);
        m_Settings = gitest::NewObject<LightmapSettings>();
        m_Settings->ResetToDefaults();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
        m_Render = gitest::NewObject<RenderSettings>();
        m_Render->m_AmbientMode = kAmbientModeFlat;
        m_Render->m_AmbientSkyColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
        SetGameManagerByIndex(kRenderSettingsManager, m_Render);
        for (uint8_t id : {0xe0, 0xf0, 0xd0})
            WriteProbeSet(id);
    }
    ~GIProbeSetSyncTest() override
    {
        SetCurrentLightProbes(nullptr);
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        Object::DestroyAndFree(m_Render);
        Object::DestroyAndFree(m_Settings);
    }
    void WriteProbeSet(uint8_t id)
    {
        const Hash128 hash = ProbeSetHash(id);
        Enlighten::RadProbeSetCore* core = Enlighten::RadProbeSetCore::Create();
        core->m_Header[0] = id;
        core->m_Header[15] = 2;
        WriteBlob(GetGIFileName(hash, "rpc.neo").c_str(), gitest::KitBlobBytes(*core));
        core->Release();
        const float position[4] = {1, 0, 0, 1};
        const std::string entry(reinterpret_cast<const char*>(position), 16);
        WriteBlob(GetGIFileName(hash, "pos").c_str(), Int32Bytes(2) + entry + entry);
    }
    void Want(std::initializer_list<uint8_t> ids)
    {
        dynamic_array<Hash128>& sets = m_Settings->GetSceneMapping().m_Probesets;
        sets.resize(0);
        for (uint8_t id : ids)
            sets.push_back(ProbeSetHash(id));
    }

    LightProbes m_Probes;
    LightmapSettings* m_Settings;
    RenderSettings* m_Render;
    LogCapture m_Log;
};

TEST_F(GIProbeSetSyncTest, AProbeSetLightsItsProbesOnlyAndIsPublishedToTheLightProbes)
{
    EnlightenRuntimeManager manager(1);
    Want({0xe0, 0xd0});
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(manager.GetRegisteredProbeSets().size(), 1u) << "0xd0 is not among the light probes' sets";
    EXPECT_FALSE(m_Log.Contains("probe set")) << "and that is not reported";
    ASSERT_EQ(manager.GetProbeOutput().ProbeCount(), 3);
    EXPECT_EQ(m_Probes.GetRealtimeProbeData(), &manager.GetProbeOutput());

    manager.Update();
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    manager.GetUpdateManager()->FlushCommands();
    const float sky = GammaToLinearSpace(0.5f) * 4.0f * std::numbers::pi_v<float> * 0.2820948f;
    const dynamic_array<SphericalHarmonicsL2>& output = manager.GetProbeOutput().coefficients;
    EXPECT_EQ(output[0].Get(0, 0), 0.0f) << "the probe of no set";
    for (int probe = 1; probe < 3; ++probe)
        for (int channel = 0; channel < 3; ++channel)
        {
            EXPECT_NEAR(output[size_t(probe)].Get(channel, 0), sky, 1e-5f) << probe;
            EXPECT_EQ(output[size_t(probe)].Get(channel, 4), 0.0f) << probe;
        }

    Want({});
    manager.LoadGIData(m_GIFolder);
    EXPECT_EQ(manager.GetRegisteredProbeSets().size(), 0u);
    EXPECT_EQ(manager.GetDataStore().FindProbeSet(ProbeSetHash(0xe0)), nullptr);
}

TEST_F(GIProbeSetSyncTest, AProbeSetPassingTheEndOfTheProbesIsRefused)
{
    {
        EnlightenRuntimeManager manager(1);
        Want({0xf0});
        manager.LoadGIData(m_GIFolder);
        // Refused by the sync against the wanted sets and again by the registration of the loaded ones.
        EXPECT_TRUE(m_Log.Contains("Error adding Enlighten probe set: Failed to allocate probe set "
                                   "f0000000000000000000000000000000."));
        EXPECT_EQ(manager.GetRegisteredProbeSets().size(), 0u);
    }
    EXPECT_EQ(m_Probes.GetRealtimeProbeData(), nullptr) << "the manager took its coefficients back";
}

int s_LightingDataChanges = 0;
void CountLightingDataChange()
{
    ++s_LightingDataChanges;
}

struct CountingOutputListener : RealtimeGIOutputListener
{
    void RealtimeGIOutputChanged() override { ++m_Changes; }
    int m_Changes = 0;
};

// The frame after a solve wrote a probe set's coefficients announces changed lighting data, once, to
// the light-probe change list and to the rendering module's listener.
TEST_F(GIProbeSetSyncTest, NewProbeOutputIsAnnouncedOnceByTheNextFrame)
{
    CountingOutputListener listener;
    SetRealtimeGIOutputListener(&listener);
    EnlightenRuntimeManager manager(1);
    Want({0xe0});
    manager.LoadGIData(m_GIFolder);
    ASSERT_NE(manager.GetUpdateManager(), nullptr);
    EngineCallbacks::Get().lightingDataChanged.Register(&CountLightingDataChange);
    s_LightingDataChanges = 0;
    manager.Update();
    manager.GetUpdateManager()->FlushCommands();
    EXPECT_EQ(s_LightingDataChanges, 0) << "nothing solved before this frame";
    manager.GetUpdateManager()->EnqueueSetUpdateCounters(0);
    manager.Update();
    manager.GetUpdateManager()->FlushCommands();
    EXPECT_EQ(s_LightingDataChanges, 1);
    manager.Update();
    EXPECT_EQ(s_LightingDataChanges, 1) << "no solve since";
    EXPECT_EQ(listener.m_Changes, 1);
    EngineCallbacks::Get().lightingDataChanged.Unregister(&CountLightingDataChange);
    SetRealtimeGIOutputListener(nullptr);
}
} // namespace
