#include <gtest/gtest.h>

#include <memory>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Graphics/Renderer/ReflectionProbeLookupService.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Realtime global illumination whose systems finish updating when the test says so.
class GlobalIlluminationForTests : public GlobalIlluminationInterface
{
public:
    GlobalIlluminationForTests() { SetGlobalIlluminationInterface(this); }
    ~GlobalIlluminationForTests() override { SetGlobalIlluminationInterface(nullptr); }
    void UpdateRendererEmission(Renderer&, const ColorRGBAf&) override {}
    void SceneLoaded(int32_t) override {}
    void RealtimeSystemsChanged() override {}
    bool AreSystemsUpToDate() const override { return upToDate; }
    bool upToDate = false;
};

// A realtime probe updated on request, with the quality level allowing realtime probes; no device, so
// the steps run without drawing.
class ReflectionProbeManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->ResetToDefaults();
        SetGameManagerByIndex(kQualitySettingsManager, m_Quality);
        ASSERT_TRUE(m_Quality->GetCurrent().realtimeReflectionProbes);
        m_Manager = std::make_unique<ReflectionProbeManager>();
        m_Probe.mode = kReflectionProbeModeRealtime;
        m_Probe.refreshMode = kReflectionProbeRefreshByRequest;
        m_Probe.name = "Probe";
        m_Manager->AddProbe(m_Probe);
    }
    void TearDown() override
    {
        m_Manager.reset();
        SetGameManagerByIndex(kQualitySettingsManager, nullptr);
        Object::DestroyAndFree(m_Quality);
    }

    QualitySettings* m_Quality = nullptr;
    std::unique_ptr<ReflectionProbeManager> m_Manager;
    ReflectionProbe m_Probe;
};
} // namespace

TEST_F(ReflectionProbeManagerTest, OneFacePerFrameQueuesEightStepsAndTheResultIsReadyAfterTheEighth)
{
    const int32_t id = m_Manager->RequestUpdate(m_Probe, kReflectionProbeIndividualFaces, 0, false);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 8u);
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 0u);
    EXPECT_TRUE(m_Probe.isUpdating);
    EXPECT_EQ(m_Manager->RequestUpdate(m_Probe, kReflectionProbeIndividualFaces, 0, false), id);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 8u) << "a running update is not queued again";

    for (int frame = 1; frame <= 8; ++frame)
    {
        EXPECT_FALSE(m_Probe.targetValid) << "before frame " << frame;
        m_Manager->ProcessCommands();
        EXPECT_EQ(m_Manager->GetSlicedCommandCount(), size_t(8 - frame));
    }
    EXPECT_TRUE(m_Probe.targetValid);
    EXPECT_FALSE(m_Probe.isUpdating);
    EXPECT_FALSE(m_Probe.needsResult);
    EXPECT_EQ(m_Probe.renderData, nullptr);
    ASSERT_EQ(m_Manager->GetRenderDataCache().size(), 1u);
    EXPECT_TRUE(m_Manager->GetRenderDataCache()[0]->isFree);
    EXPECT_NE(m_Probe.realtimeTexture, nullptr);
}

TEST_F(ReflectionProbeManagerTest, UnslicedUpdatesRunAtOnceAndAllFacesTakeThreeFrames)
{
    m_Manager->RequestUpdate(m_Probe, kReflectionProbeNoTimeSlicing, 0, false);
    m_Manager->RequestUpdate(m_Probe, kReflectionProbeNoTimeSlicing, 0, true);
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 1u) << "one complete update per probe";
    EXPECT_TRUE(m_Probe.isUpdating);
    m_Manager->ProcessCommands();
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 0u);
    EXPECT_TRUE(m_Probe.targetValid);
    EXPECT_FALSE(m_Probe.isUpdating);

    m_Manager->RequestUpdate(m_Probe, kReflectionProbeAllFacesAtOnce, 0, false);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 3u);
}

TEST_F(ReflectionProbeManagerTest, OnlyRealtimeProbesRefreshedEveryFrameAreQueuedEachFrame)
{
    ReflectionProbe baked;
    baked.refreshMode = kReflectionProbeRefreshEveryFrame;
    m_Manager->AddProbe(baked);
    m_Probe.refreshMode = kReflectionProbeRefreshEveryFrame;
    m_Probe.timeSlicingMode = kReflectionProbeIndividualFaces;
    m_Manager->QueueEveryFrameProbes();
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 8u);
    EXPECT_FALSE(baked.isUpdating);
    m_Manager->QueueEveryFrameProbes();
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 8u) << "the running update continues";
    m_Manager->RemoveProbe(baked);
}

TEST_F(ReflectionProbeManagerTest, StepsWaitWhileRealtimeProbesAreOffAndOnAwakeProbesWaitForGlobalIllumination)
{
    m_Quality->m_QualitySettings[size_t(m_Quality->GetCurrentIndex())].realtimeReflectionProbes = false;
    m_Manager->RequestUpdate(m_Probe, kReflectionProbeAllFacesAtOnce, 0, false);
    m_Manager->ProcessCommands();
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 3u);
    m_Quality->m_QualitySettings[size_t(m_Quality->GetCurrentIndex())].realtimeReflectionProbes = true;

    ReflectionProbe onAwake;
    onAwake.mode = kReflectionProbeModeRealtime;
    m_Manager->AddProbe(onAwake);
    GlobalIlluminationForTests gi;
    m_Manager->RequestUpdate(onAwake, kReflectionProbeNoTimeSlicing, 0, false);
    m_Manager->ProcessCommands();
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 1u);
    EXPECT_FALSE(onAwake.targetValid);
    gi.upToDate = true;
    m_Manager->ProcessCommands();
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 0u);
    EXPECT_TRUE(onAwake.targetValid);
    m_Manager->RemoveProbe(onAwake);
}

TEST_F(ReflectionProbeManagerTest, ADisabledProbeIsWarnedAboutAndLeftIdle)
{
    ReflectionProbe disabled;
    disabled.mode = kReflectionProbeModeRealtime;
    LogCapture log;
    for (int32_t slicing :
         {kReflectionProbeAllFacesAtOnce, kReflectionProbeIndividualFaces, kReflectionProbeNoTimeSlicing})
        m_Manager->RequestUpdate(disabled, slicing, 0, false);
    EXPECT_EQ(log.Count("Attempting to update a disabled Reflection Probe. Action will be ignored."), 3);
    EXPECT_FALSE(disabled.isUpdating);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 0u);
    EXPECT_EQ(m_Manager->GetImmediateCommandCount(), 0u);

    // Once enabled, its first request is not taken for one already running.
    m_Manager->AddProbe(disabled);
    m_Manager->RequestUpdate(disabled, kReflectionProbeAllFacesAtOnce, 0, false);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 3u);
    m_Manager->RemoveProbe(disabled);
    EXPECT_EQ(m_Manager->GetSlicedCommandCount(), 0u) << "a removed probe's steps go with it";
}

TEST_F(ReflectionProbeManagerTest, ResolutionsOutsideTheCubeLimitsRenderAtTheLimitWithTheirMessage)
{
    struct Case
    {
        int32_t resolution;
        int32_t used;
        const char* message;
    };
    for (const Case& c : {Case{8, 16,
                               "The minimum cubemap resolution is 16. The reflection probe 'Probe' will use this "
                               "resolution instead when baking the cubemap."},
                          Case{4096, 2048,
                               "The maximum cubemap resolution is 2048. The reflection probe 'Probe' will use this "
                               "resolution instead when baking the cubemap."},
                          Case{64, 64, nullptr}})
    {
        ReflectionProbeManager manager;
        ReflectionProbe probe;
        probe.mode = kReflectionProbeModeRealtime;
        probe.name = "Probe";
        probe.resolution = c.resolution;
        manager.AddProbe(probe);
        LogCapture log;
        manager.RequestUpdate(probe, kReflectionProbeAllFacesAtOnce, 0, false);
        manager.ProcessCommands();
        ASSERT_EQ(manager.GetRenderDataCache().size(), 1u) << c.resolution;
        const RenderTexture* target = manager.GetRenderDataCache()[0]->renderTarget;
        EXPECT_EQ(target->GetWidth(), c.used) << c.resolution;
        EXPECT_EQ(target->GetHeight(), c.used) << c.resolution;
        EXPECT_EQ(target->GetTextureDimension(), kTexDimCube);
        if (c.message != nullptr)
            EXPECT_GE(log.Count(c.message), 1) << c.resolution;
        else
            EXPECT_EQ(log.Count("cubemap resolution"), 0);
    }
}

TEST(ReflectionProbeWiringTest, StartUpMakesTheManagerAndFillsTheNodeFillsLookUp)
{
    ReflectionProbeManager* manager = ReflectionProbeManagerInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(GetReflectionProbeLookupService(), nullptr);
    ReflectionProbe probe;
    probe.boxSize = Vector3f(4, 4, 4);
    manager->AddProbe(probe);
    manager->RebuildFrameData();
    // Without an anchor the renderer's own bounds weigh the probes and none is forced.
    const AABB bounds(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    AABB sampling;
    int16_t forced = 5;
    int16_t importance = 5;
    GetReflectionProbeLookupService()->ProbeAnchorBounds(nullptr, bounds, sampling, forced, importance);
    EXPECT_EQ(sampling.m_Center, bounds.m_Center);
    EXPECT_EQ(forced, -1);
    EXPECT_EQ(importance, -1);
    manager->RemoveProbe(probe);
}

TEST(ReflectionProbeWiringTest, ApplyingTheRenderSettingsHandsTheManagerTheDefaultReflection)
{
    ReflectionProbeManager& manager = *ReflectionProbeManagerInstance();
    auto* custom =
        static_cast<Cubemap*>(Object::Produce(Cubemap::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    auto* generated =
        static_cast<Cubemap*>(Object::Produce(Cubemap::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    RenderSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.m_CustomReflection.instanceID = custom->GetInstanceID();
    settings.m_GeneratedSkyboxReflection.instanceID = generated->GetInstanceID();
    settings.m_ReflectionIntensity = 0.5f;

    settings.m_DefaultReflectionMode = 1;
    settings.ApplySettings();
    EXPECT_EQ(manager.GetDefaultTexture(), custom);
    EXPECT_EQ(manager.GetDefaultIntensity(), 0.5f);
    settings.m_DefaultReflectionMode = 0;
    settings.ApplySettings();
    EXPECT_EQ(manager.GetDefaultTexture(), generated);

    manager.SetDefaultReflection(0, 1.0f);
    Object::DestroyAndFree(generated);
    Object::DestroyAndFree(custom);
}
