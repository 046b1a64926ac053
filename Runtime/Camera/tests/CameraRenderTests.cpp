#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/BillboardProperties.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraListService.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/CameraShaderValues.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// What each camera's OnPreRender does in the test that sets it; the cameras that heard it, in order.
std::function<void(Camera&)> s_OnPreRender;
std::vector<Camera*> s_PreRendered;

void HandlePreRender(Object* receiver, int32_t, MessageData*)
{
    auto& camera = *static_cast<Camera*>(receiver);
    s_PreRendered.push_back(&camera);
    if (s_OnPreRender)
        s_OnPreRender(camera);
}

// Cameras on their own game objects, rendered through a recording device with the global shader state.
class CameraRenderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreRender, &HandlePreRender, nullptr);
        registry.BuildSupportMatrix();
    }
    static void TearDownTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreRender, nullptr, nullptr);
        registry.BuildSupportMatrix();
    }
    void SetUp() override
    {
        InitScreenManager(new FixedSizeScreen(200, 100));
        CreateBuiltinParamNames();
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new TestGfxDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        static_cast<TestGfxDevice*>(GfxDeviceInstance())->AllocateBackBufferRecords();
        GlobalShaderState::Create();
    }
    void TearDown() override
    {
        s_OnPreRender = nullptr;
        s_PreRendered.clear();
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        GlobalShaderState::Destroy();
        static_cast<TestGfxDevice*>(GfxDeviceInstance())->FreeBackBufferRecords();
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
        ReleaseScreenManager();
    }

    Camera* NewCamera(float depth = 0.0f, RenderTexture* target = nullptr)
    {
        Camera* camera = NewCameraObject();
        camera->m_Depth = depth;
        camera->m_TargetTexture = target;
        GameObject* gameObject = camera->GetGameObjectPtr();
        gameObject->Activate();
        camera->ResetAspect();
        m_GameObjects.push_back(gameObject);
        return camera;
    }

    void Forget(Camera* camera) { std::erase(m_GameObjects, camera->GetGameObjectPtr()); }

    static void RenderCulled(Camera& camera, uint32_t flags)
    {
        CameraCullingOutput output;
        camera.Cull(output, 0);
        camera.Render(output, GlobalShaderStateInstance()->properties, nullptr, flags);
    }

    std::vector<GameObject*> m_GameObjects;
};

TEST_F(CameraRenderTest, ARenderFromOnPreRenderIsRefusedAndTheOuterRenderGoesOn)
{
    Camera* camera = NewCamera();
    s_OnPreRender = [](Camera& rendering)
    {
        EXPECT_TRUE(rendering.IsRendering());
        RenderCulled(rendering, kRenderEvenWhenDisabled);
    };
    LogCapture log;
    RenderCulled(*camera, kRenderSetsTargetAndViewport);
    EXPECT_EQ(log.Count("Attempting to render from a camera that is currently rendering. Create a copy of the "
                        "camera (Camera.CopyFrom) if you wish to do this."),
              1);
    EXPECT_EQ(s_PreRendered.size(), 1u);
    EXPECT_FALSE(camera->IsRendering());
    EXPECT_EQ(CameraListInstance()->CurrentCamera(), camera);
}

// The camera is valid again afterwards, and renders the next time.
TEST_F(CameraRenderTest, ACameraInvalidatedByItsOnPreRenderStopsWithAWarning)
{
    Camera* camera = NewCamera();
    s_OnPreRender = [](Camera& rendering) { rendering.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 1.0f)); };
    LogCapture log;
    RenderCulled(*camera, kRenderSetsTargetAndViewport);
    EXPECT_EQ(log.Count("After executing OnPreRender callback Camera is no longer valid to render."), 1);
    EXPECT_FALSE(camera->IsRendering());

    s_OnPreRender = nullptr;
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    RenderCulled(*camera, kRenderSetsTargetAndViewport);
    EXPECT_EQ(s_PreRendered.size(), 2u);
    EXPECT_EQ(log.Count("After executing OnPreRender callback Camera is no longer valid to render."), 1);
}

TEST_F(CameraRenderTest, AReplacementRenderSendsNoOnPreRender)
{
    Camera* camera = NewCamera();
    RenderCulled(*camera, kRenderEvenWhenDisabled | kRenderWithoutScriptCallbacks);
    EXPECT_TRUE(s_PreRendered.empty());
    RenderCulled(*camera, kRenderEvenWhenDisabled);
    EXPECT_EQ(s_PreRendered.size(), 1u);
}

// A render leaves the device with the camera's matrices and its clip values in the built-ins.
TEST_F(CameraRenderTest, TheRenderSetsTheCamerasMatricesAndViewport)
{
    Camera* camera = NewCamera();
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    RenderCulled(*camera, kRenderSetsTargetAndViewport);
    GfxDevice& device = *GfxDeviceInstance();
    const RectInt viewport = device.GetViewport();
    EXPECT_EQ((std::vector<int>{viewport.x, viewport.y, viewport.width, viewport.height}),
              (std::vector<int>{100, 0, 100, 100}));
    EXPECT_TRUE(device.GetProjectionMatrix().ApproximatelyEqual(camera->GetProjectionMatrix(), 1e-6f));
    int32_t index = -1;
    ASSERT_TRUE(FindBuiltinVectorParam("_ProjectionParams", &index));
    const Vector4f& params = device.GetBuiltinParamValues().vectors[index];
    EXPECT_FLOAT_EQ(params.y, 0.3f);
    EXPECT_FLOAT_EQ(params.z, 1000.0f);
}

// The camera at (3, 4, 5) looks down +z: billboards turn their tangent to +x and their normal back at the
// camera, the angle is atan2(-1, 0) moved into [0, 2pi); without quality settings they face the camera
// plane, so the face-camera keyword goes off.
TEST_F(CameraRenderTest, TheRenderSetsTheBillboardValuesOfTheCamera)
{
    Camera* camera = NewCamera();
    static_cast<Transform*>(camera->GetGameObjectPtr()->FindTransform())->SetPosition(Vector3f(3.0f, 4.0f, 5.0f));
    ShaderKeywordRegistry::Create();
    InitBillboardModule();
    const int32_t keyword = GetBillboardFaceCameraKeyword();
    GlobalShaderStateInstance()->keywords.Set(keyword);
    RenderCulled(*camera, kRenderSetsTargetAndViewport);

    const BuiltinShaderParamValues& values = GfxDeviceInstance()->GetBuiltinParamValues();
    const auto expectNear = [](const Vector4f& actual, const Vector4f& expected)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << i;
    };
    expectNear(values.vectors[kShaderVecBillboardTangent], Vector4f(1.0f, 0.0f, 0.0f, 0.0f));
    expectNear(values.vectors[kShaderVecBillboardNormal], Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
    expectNear(values.vectors[kShaderVecBillboardCameraParams], Vector4f(3.0f, 4.0f, 5.0f, 4.712389f));
    EXPECT_FALSE(GlobalShaderStateInstance()->keywords.Test(keyword));
    ReleaseBillboardModule();
}

// The camera's event lists hold one reference per attached buffer; destroying the camera drops them.
TEST_F(CameraRenderTest, DestroyingACameraLetsGoOfItsCommandBuffers)
{
    Camera* camera = NewCamera();
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Test");
    camera->GetCommandBuffers().AddCommandBuffer(kCameraEventAfterForwardOpaque, *buffer);
    camera->GetCommandBuffers().AddCommandBuffer(kCameraEventAfterEverything, *buffer);
    EXPECT_EQ(buffer->GetRefCount(), 3);
    Forget(camera);
    DestroyGameObjectHierarchy(*camera->GetGameObjectPtr());
    EXPECT_EQ(buffer->GetRefCount(), 1);
    buffer->Release();
}

struct ClipCase
{
    const char* name;
    CameraClipInputs inputs;
    bool orthographic;
    Vector4f projectionParams;
    Vector4f zBufferParams;
    Vector4f orthoParams;
};

class CameraClipValuesTest : public testing::TestWithParam<ClipCase>
{
};

TEST_P(CameraClipValuesTest, MatchTheWorkedValues)
{
    const ClipCase& c = GetParam();
    Matrix4x4f projection;
    if (c.orthographic)
        projection.MakeOrthographic(-4.0f, 4.0f, -2.0f, 2.0f, c.inputs.nearClip, c.inputs.farClip);
    else
        projection.MakePerspective(60.0f, 2.0f, c.inputs.nearClip, c.inputs.farClip);
    const CameraClipValues values = ComputeCameraClipValues(c.inputs, projection);
    for (const auto& [actual, expected] :
         {std::pair{values.projectionParams, c.projectionParams}, std::pair{values.zBufferParams, c.zBufferParams},
          std::pair{values.orthoParams, c.orthoParams}})
    {
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(std::isfinite(actual[i])) << i;
            EXPECT_NEAR(actual[i], expected[i], std::fabs(expected[i]) * 1e-5f + 1e-6f) << i;
        }
    }
}

// near 1, far 100: x = 100. An orthographic camera with near 0 uses a near plane of 1e-5, x = 1e7.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraClipValuesTest,
                         testing::Values(ClipCase{"Perspective",
                                                  {1.0f, 100.0f, 5.0f, 2.0f, false, false, false},
                                                  false,
                                                  Vector4f(1.0f, 1.0f, 100.0f, 0.01f),
                                                  Vector4f(-99.0f, 100.0f, -0.99f, 1.0f),
                                                  Vector4f(10.0f, 5.0f, 0.0f, 0.0f)},
                                         ClipCase{"ReversedFlipped",
                                                  {1.0f, 100.0f, 5.0f, 2.0f, false, true, true},
                                                  false,
                                                  Vector4f(-1.0f, 1.0f, 100.0f, 0.01f),
                                                  Vector4f(99.0f, 1.0f, 0.99f, 0.01f),
                                                  Vector4f(10.0f, 5.0f, 0.0f, 0.0f)},
                                         ClipCase{"Orthographic",
                                                  {1.0f, 100.0f, 2.0f, 2.0f, false, false, false},
                                                  true,
                                                  Vector4f(1.0f, 1.0f, 100.0f, 0.01f),
                                                  Vector4f(-99.0f, 100.0f, -0.99f, 1.0f),
                                                  Vector4f(4.0f, 2.0f, 0.0f, 1.0f)},
                                         ClipCase{"OrthographicNearZero",
                                                  {0.0f, 100.0f, 2.0f, 2.0f, false, false, false},
                                                  true,
                                                  Vector4f(1.0f, 0.0f, 100.0f, 0.01f),
                                                  Vector4f(1.0f - 1e7f, 1e7f, (1.0f - 1e7f) / 100.0f, 1e5f),
                                                  Vector4f(4.0f, 2.0f, 0.0f, 1.0f)},
                                         // A projection set by script: its own planes, here 2 and 50, not the camera's.
                                         ClipCase{"ExplicitOrthographic",
                                                  {2.0f, 50.0f, 2.0f, 2.0f, true, false, false},
                                                  true,
                                                  Vector4f(1.0f, 2.0f, 50.0f, 0.02f),
                                                  Vector4f(-24.0f, 25.0f, -0.48f, 0.5f),
                                                  Vector4f(4.0f, 2.0f, 0.0f, 1.0f)}),
                         [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// The frame walk: off-screen cameras first whatever their depth, then the on-screen ones by depth.
TEST_F(CameraRenderTest, TheFrameRendersOffscreenCamerasFirstThenByDepth)
{
    RenderTexture* texture = objecttransfertests::ProduceNew<RenderTexture>();
    texture->SetWidth(16);
    texture->SetHeight(16);
    Camera* high = NewCamera(2.0f);
    Camera* offscreen = NewCamera(5.0f, texture);
    Camera* low = NewCamera(-1.0f);
    Camera* otherDisplay = NewCamera(0.0f);
    otherDisplay->m_TargetDisplay = 1;

    CameraList& list = *CameraListInstance();
    list.RenderOffscreenCameras();
    list.RenderOnscreenCameras(0);
    EXPECT_EQ(s_PreRendered, (std::vector<Camera*>{offscreen, low, high}));
    EXPECT_EQ(list.GetCameraCount(), 4);
    EXPECT_EQ(list.CurrentCamera(), high);

    offscreen->SetTargetBuffersFromTexture(nullptr);
    Object::DestroyAndFree(texture);
}

// A camera enabled during another's render joins after the walk and renders next frame; one destroyed
// meanwhile is skipped and its node goes when the walk ends.
TEST_F(CameraRenderTest, ChangesDuringTheWalkTakeEffectNextFrame)
{
    Camera* first = NewCamera(0.0f);
    Camera* destroyed = NewCamera(1.0f);
    Camera* late = NewCamera(2.0f);
    late->SetEnabled(false);
    s_OnPreRender = [&](Camera& camera)
    {
        if (&camera != first)
            return;
        late->SetEnabled(true);
        if (destroyed != nullptr)
        {
            Forget(destroyed);
            DestroyGameObjectHierarchy(*destroyed->GetGameObjectPtr());
            destroyed = nullptr;
        }
    };
    CameraList& list = *CameraListInstance();
    list.RenderOnscreenCameras(0);
    EXPECT_EQ(s_PreRendered, (std::vector<Camera*>{first}));
    EXPECT_EQ(list.GetCameraCount(), 2);

    s_PreRendered.clear();
    list.RenderOnscreenCameras(0);
    EXPECT_EQ(s_PreRendered, (std::vector<Camera*>{first, late}));
}

TEST(CameraFrameStepsStartUpTest, TheModuleFillsThePlayersCameraListService)
{
    CameraListService* service = GetCameraListService();
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(service->NeedsFrameReset());
}
} // namespace

namespace
{
void FilterA(Behaviour*, RenderTexture*, RenderTexture*) {}
void FilterB(Behaviour*, RenderTexture*, RenderTexture*) {}

// Filters run in their components' order on the game object; registering again moves a filter to its
// flags' list instead of adding it twice.
TEST_F(CameraTest, ImageFiltersKeepTheirComponentsOrderInTheirStagesList)
{
    Camera& camera = *m_Camera;
    Behaviour* first = m_Camera;
    ImageFilter late{first, &FilterB, false, false};
    ImageFilter early{first, &FilterA, false, false};
    camera.AddImageFilter(late);
    camera.AddImageFilter(early);
    const auto callbacks = [&](CameraRenderLoop::ImageFilterStage stage)
    {
        std::vector<ImageFilterCallback> result;
        for (const ImageFilter& filter : camera.GetRenderLoop().GetImageFilters(stage))
            result.push_back(filter.callback);
        return result;
    };
    // Same component: the later registration goes after the earlier one.
    EXPECT_EQ(callbacks(CameraRenderLoop::kFinalFilters), (std::vector<ImageFilterCallback>{&FilterB, &FilterA}));

    late.afterOpaque = true;
    camera.AddImageFilter(late);
    EXPECT_EQ(callbacks(CameraRenderLoop::kFinalFilters), (std::vector<ImageFilterCallback>{&FilterA}));
    EXPECT_EQ(callbacks(CameraRenderLoop::kAfterOpaqueFilters), (std::vector<ImageFilterCallback>{&FilterB}));
    camera.RemoveImageFilter(late);
    camera.RemoveImageFilter(early);
    EXPECT_FALSE(camera.GetRenderLoop().HasImageFilters());
}
} // namespace
