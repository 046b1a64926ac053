#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr uint32_t kDontDestroyNow = 64;

// What the cameras' messages and managed callbacks saw, in order.
std::vector<std::string> s_Heard;
// What each camera's OnPreRender does in the test that sets it.
std::function<void(Camera&)> s_OnPreRender;

void HandlePreCull(Object*, int32_t, MessageData*)
{
    s_Heard.push_back("OnPreCull");
}

void HandlePreRender(Object* receiver, int32_t, MessageData*)
{
    s_Heard.push_back("OnPreRender");
    if (s_OnPreRender)
        s_OnPreRender(*static_cast<Camera*>(receiver));
}

void HandlePostRender(Object*, int32_t, MessageData*)
{
    s_Heard.push_back("OnPostRender");
}

// The managed side as the camera reaches it: the pre-render call notes whether a destroy would wait and
// the renderer scene defers its changes.
class RecordingCameraScripts : public CameraScriptService
{
public:
    void FireOnPreCull(Camera& camera) override { s_Heard.push_back(camera.IsCulling() ? "FireOnPreCull" : "?"); }
    void FireOnPreRender(Camera& camera) override
    {
        const bool deferred = (camera.GetHideFlags() & kDontDestroyNow) != 0 && GetRendererScene()->IsRendering();
        s_Heard.push_back(deferred ? "FireOnPreRender" : "FireOnPreRender outside the bracket");
    }
    void FireOnPostRender(Camera&) override { s_Heard.push_back("FireOnPostRender"); }
};

// A test device that enters frames, or refuses to when asked.
class FramedTestDevice : public TestGfxDevice
{
public:
    explicit FramedTestDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}
    void BeginFrame() override
    {
        m_InsideFrame = entersFrames;
        ++begun;
    }
    void EndFrame() override
    {
        m_InsideFrame = false;
        ++ended;
    }

    bool entersFrames = true;
    int begun = 0;
    int ended = 0;
};

// Cameras on their own game objects, their scripts heard, drawn through a framed test device with the
// global shader state and an empty renderer scene.
class CameraScriptRenderTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreCull, &HandlePreCull, nullptr);
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreRender, &HandlePreRender, nullptr);
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPostRender, &HandlePostRender, nullptr);
        registry.BuildSupportMatrix();
    }
    static void TearDownTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        for (const MessageDef* message : {&kOnPreCull, &kOnPreRender, &kOnPostRender})
            registry.RegisterHandler(*Camera::GetStaticTypeRecord(), *message, nullptr, nullptr);
        registry.BuildSupportMatrix();
    }
    void SetUp() override
    {
        InitScreenManager(new FixedSizeScreen(200, 100));
        CreateBuiltinParamNames();
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(
            kGfxRendererMetal, [](GfxDeviceRenderer renderer) -> GfxDevice* { return new FramedTestDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        Device().AllocateBackBufferRecords();
        GlobalShaderState::Create();
        CreateRendererScene();
        SetCameraScriptService(&m_Scripts);
    }
    void TearDown() override
    {
        SetCameraScriptService(nullptr);
        s_OnPreRender = nullptr;
        s_Heard.clear();
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        DestroyRendererScene();
        GlobalShaderState::Destroy();
        Device().FreeBackBufferRecords();
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
        ReleaseScreenManager();
    }

    static FramedTestDevice& Device() { return *static_cast<FramedTestDevice*>(GfxDeviceInstance()); }

    Camera* NewCamera()
    {
        Camera* camera = NewCameraObject();
        GameObject* gameObject = camera->GetGameObjectPtr();
        gameObject->Activate();
        camera->ResetAspect();
        m_GameObjects.push_back(gameObject);
        return camera;
    }

    RecordingCameraScripts m_Scripts;
    std::vector<GameObject*> m_GameObjects;
};

using Heard = std::vector<std::string>;

TEST_F(CameraScriptRenderTest, EachManagedCallbackFollowsItsMessage)
{
    Camera* camera = NewCamera();
    {
        CameraCullingOutput output;
        camera->Cull(output, 0);
        camera->Render(output, GlobalShaderStateInstance()->properties, nullptr, kRenderSetsTargetAndViewport);
    }
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull", "OnPreRender", "FireOnPreRender", "OnPostRender",
                              "FireOnPostRender"}));
    EXPECT_EQ(camera->GetHideFlags() & kDontDestroyNow, 0u);

    s_Heard.clear();
    CameraCullingOutput output;
    camera->Cull(output, 0);
    camera->Render(output, GlobalShaderStateInstance()->properties, nullptr,
                   kRenderSetsTargetAndViewport | kRenderWithoutScriptCallbacks);
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull"}));
}

// A disabled camera renders from a script, inside a frame it begins and ends, and the device, the
// current camera and the global depth textures are as they were afterwards, whatever its scripts did.
TEST_F(CameraScriptRenderTest, ARenderFromScriptPutsTheFrameBackAsItFoundIt)
{
    Camera* current = NewCamera();
    Camera* camera = NewCamera();
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    camera->SetEnabled(false);
    CameraListInstance()->SetCurrentCamera(current);
    FramedTestDevice& device = Device();
    const RectInt viewport{1, 2, 3, 4};
    device.SetViewport(viewport);
    device.SetScissorRect(RectInt{5, 6, 7, 8});
    Matrix4x4f view;
    view.MakeTranslation(Vector3f(0.0f, 0.0f, -7.0f));
    device.RecordViewMatrix(view);
    ShaderPropertySheet& globals = GlobalShaderStateInstance()->properties;
    const int32_t depth = FastPropertyName::IdFromName("_CameraDepthTexture");
    const int32_t depthNormals = FastPropertyName::IdFromName("_CameraDepthNormalsTexture");
    globals.SetTextureIdValue(depth, 5, kTexDim2D, 0);
    s_OnPreRender = [&](Camera&)
    {
        Device().DisableScissor();
        globals.SetTextureIdValue(depth, 9, kTexDim2D, 0);
        globals.SetTextureIdValue(depthNormals, 7, kTexDim2D, 0);
    };

    camera->RenderFromScript(kRenderSetsTargetAndViewport, nullptr, nullptr);
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull", "OnPreRender", "FireOnPreRender", "OnPostRender",
                              "FireOnPostRender"}));
    EXPECT_EQ(device.begun, 1);
    EXPECT_EQ(device.ended, 1);
    EXPECT_FALSE(device.IsInsideFrame());
    const RectInt restored = device.GetViewport();
    EXPECT_EQ((std::vector<int32_t>{restored.x, restored.y, restored.width, restored.height}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(device.GetScissorRect().x, 5);
    EXPECT_EQ(device.GetViewMatrix().Get(2, 3), -7.0f);
    EXPECT_EQ(CameraListInstance()->CurrentCamera(), current);
    EXPECT_EQ(globals.TextureAt(globals.Find(kShaderPropTexture, depth)).words[0], 5);
    EXPECT_EQ(globals.TextureAt(globals.Find(kShaderPropTexture, depthNormals)).words[0], 0)
        << "bound to nothing again";
    s_OnPreRender = nullptr;

    // Keeping the device state leaves the render's viewport, the right half of the target.
    camera->RenderFromScript(kRenderSetsTargetAndViewport | kRenderKeepsDeviceState, nullptr, nullptr);
    EXPECT_EQ(device.GetViewport().x, 100);
    EXPECT_EQ(CameraListInstance()->CurrentCamera(), camera);
}

TEST_F(CameraScriptRenderTest, ARenderFromScriptInsideAFrameLeavesTheFrameOpen)
{
    Camera* camera = NewCamera();
    Device().BeginFrame();
    camera->RenderFromScript(0, nullptr, nullptr);
    EXPECT_EQ(Device().begun, 1);
    EXPECT_EQ(Device().ended, 0);
    EXPECT_TRUE(Device().IsInsideFrame());
    EXPECT_EQ(s_Heard.size(), 6u);
}

TEST_F(CameraScriptRenderTest, ADeviceThatCannotBeginAFrameRendersNothing)
{
    Camera* camera = NewCamera();
    Device().entersFrames = false;
    camera->RenderFromScript(0, nullptr, nullptr);
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull"})) << "culled, not rendered";
    EXPECT_EQ(Device().ended, 1);
}

// Nor do the render-object callbacks run for it, which a plain render from a script runs.
TEST_F(CameraScriptRenderTest, AReplacementRenderFromScriptSendsNoRenderCallbacks)
{
    Camera* camera = NewCamera();
    camera->SetEnabled(false);
    RenderObjectCallbackNode node(camera, [](RenderObjectCallbackNode&) { s_Heard.push_back("OnRenderObject"); });
    CameraListInstance()->AddRenderObjectCallback(node);
    auto* replacement =
        static_cast<Shader*>(Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    camera->RenderFromScript(0, replacement, "RenderType");
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull"}));
    s_Heard.clear();
    camera->RenderFromScript(0, nullptr, nullptr);
    EXPECT_EQ(s_Heard.back(), "OnRenderObject");
    node.Unlink();
    Object::DestroyAndFree(replacement);
}

// Both refusals of Camera::Render reach a script that renders from OnPreRender.
TEST_F(CameraScriptRenderTest, RendersFromOnPreRenderAreRefused)
{
    Camera* camera = NewCamera();
    int preRenders = 0;
    s_OnPreRender = [&](Camera& rendering)
    {
        if (++preRenders == 1)
            rendering.RenderFromScript(0, nullptr, nullptr);
    };
    LogCapture log;
    camera->RenderFromScript(0, nullptr, nullptr);
    EXPECT_EQ(log.Count("Attempting to render from a camera that is currently rendering. Create a copy of the "
                        "camera (Camera.CopyFrom) if you wish to do this."),
              1);
    EXPECT_EQ(preRenders, 1);
    EXPECT_FALSE(camera->IsRendering());
    EXPECT_EQ(s_Heard.back(), "FireOnPostRender") << "the outer render goes on";

    s_Heard.clear();
    s_OnPreRender = [](Camera& rendering) { rendering.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 1.0f)); };
    camera->RenderFromScript(0, nullptr, nullptr);
    EXPECT_EQ(log.Count("After executing OnPreRender callback Camera is no longer valid to render."), 1);
    EXPECT_EQ(s_Heard, (Heard{"OnPreCull", "FireOnPreCull", "OnPreRender", "FireOnPreRender"}));
    EXPECT_FALSE(camera->IsRendering());
}
} // namespace
