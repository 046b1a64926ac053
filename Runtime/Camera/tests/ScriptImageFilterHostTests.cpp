#include <gtest/gtest.h>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GameCode/ScriptImageFilterHost.h"

namespace
{
int s_Draws = 0;
void Draw(Behaviour*, Object*, Object*)
{
    s_Draws++;
}

const dynamic_array<ImageFilter>& Filters(const Camera& camera, CameraRenderLoop::ImageFilterStage stage)
{
    return camera.GetRenderLoop().GetImageFilters(stage);
}
} // namespace

// Start-up fills the host; a behaviour's filter goes to the camera on its own game object, in the stage its
// opaque flag names, and leaves it again.
TEST_F(CameraTest, ScriptFiltersJoinTheCameraOnTheirGameObjectThroughTheStartedHost)
{
    s_Draws = 0;
    ScriptImageFilterHost* host = GetScriptImageFilterHost();
    ASSERT_NE(host, nullptr);
    auto* light =
        static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->AttachComponent(*light);

    host->AddImageFilter(*light, &Draw, true, false);
    ASSERT_EQ(Filters(*m_Camera, CameraRenderLoop::kFinalFilters).size(), 1u);
    const ImageFilter& added = Filters(*m_Camera, CameraRenderLoop::kFinalFilters)[0];
    EXPECT_EQ(added.component, light);
    added.callback(light, nullptr, nullptr);
    EXPECT_EQ(s_Draws, 1) << "the camera's call reaches the script's";
    EXPECT_TRUE(added.transformsToLDR);
    host->AddImageFilter(*light, &Draw, false, true);
    EXPECT_TRUE(Filters(*m_Camera, CameraRenderLoop::kFinalFilters).empty()) << "the second adding replaces the first";
    EXPECT_EQ(Filters(*m_Camera, CameraRenderLoop::kAfterOpaqueFilters).size(), 1u);

    host->RemoveImageFilter(*light, &Draw);
    EXPECT_TRUE(Filters(*m_Camera, CameraRenderLoop::kAfterOpaqueFilters).empty());
}
