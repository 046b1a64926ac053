#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIVisualiser.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"

namespace
{
// Four renderers of four systems in the scene mapping; the third's renderer is not loaded.
class GIVisualiserTest : public testing::Test
{
protected:
    GIVisualiserTest()
    {
        m_Settings = gitest::NewObject<LightmapSettings>();
        m_Settings->ResetToDefaults();
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
        EnlightenSceneMapping& mapping = m_Settings->GetSceneMapping();
        for (int i = 0; i < 4; ++i)
        {
            m_Renderers.push_back(gitest::NewObject<MeshRenderer>());
            EnlightenSystemInformation system;
            system.inputSystemHash.bytes[0] = uint8_t(0x10 + i);
            mapping.m_Systems.push_back(system);
            EnlightenRendererInformation renderer;
            renderer.instanceID = i == 2 ? 999999 : m_Renderers.back()->GetInstanceID();
            renderer.systemId = i;
            mapping.m_Renderers.push_back(renderer);
        }
    }
    ~GIVisualiserTest() override
    {
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        Object::DestroyAndFree(m_Settings);
        for (MeshRenderer* renderer : m_Renderers)
            Object::DestroyAndFree(renderer);
    }

    LightmapSettings* m_Settings;
    std::vector<MeshRenderer*> m_Renderers;
};

TEST_F(GIVisualiserTest, StepsWrapRoundTheRenderersAndSkipOnesNotLoaded)
{
    GIVisualiser visualiser;
    EXPECT_EQ(visualiser.m_Type, kGITextureIrradiance);
    EXPECT_EQ(visualiser.m_CycleInterval, 2.0f);
    visualiser.m_Index = 3;
    visualiser.Step(1);
    EXPECT_EQ(visualiser.m_Index, 0);
    EXPECT_EQ(visualiser.m_RendererInstanceID, m_Renderers[0]->GetInstanceID());
    EXPECT_EQ(visualiser.m_SystemGuid.bytes[0], 0x10);
    visualiser.Step(-1);
    EXPECT_EQ(visualiser.m_Index, 3);
    EXPECT_EQ(visualiser.m_SystemGuid.bytes[0], 0x13);
    visualiser.Step(-1);
    EXPECT_EQ(visualiser.m_Index, 2);
    EXPECT_EQ(visualiser.m_RendererInstanceID, m_Renderers[3]->GetInstanceID()) << "a renderer not loaded";
}

// Cycling steps once its time is past and sets the next time; a system without GI data has no texture.
TEST_F(GIVisualiserTest, CyclingStepsWhenItsTimeHasPassed)
{
    EnlightenRuntimeManager manager(1);
    GIVisualiser visualiser;
    visualiser.Update(manager, 10.0);
    EXPECT_EQ(visualiser.m_RendererInstanceID, 0) << "cycling off: nothing changes";
    visualiser.m_CyclingEnabled = true;
    visualiser.Update(manager, 10.0);
    EXPECT_EQ(visualiser.m_Index, 1);
    EXPECT_EQ(visualiser.m_NextCycleTime, 12.0);
    visualiser.Update(manager, 11.0);
    EXPECT_EQ(visualiser.m_Index, 1) << "before its time";
    visualiser.m_CyclingSuppressed = true;
    visualiser.Update(manager, 20.0);
    EXPECT_EQ(visualiser.m_Index, 1) << "suppressed";
    EXPECT_EQ(visualiser.m_Texture, nullptr);
}
} // namespace
