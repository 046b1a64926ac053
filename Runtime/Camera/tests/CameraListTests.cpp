#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Testing/LogCapture.h"

using objecttransfertests::ProduceNew;

namespace
{
class CameraListTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }

    Camera* NewCamera(float depth, bool offscreen = false)
    {
        Camera* camera = Keep(ProduceNew<Camera>());
        camera->m_Depth = depth;
        if (offscreen)
            camera->m_TargetTexture = Keep(ProduceNew<RenderTexture>());
        return camera;
    }

    void Destroy(Camera* camera)
    {
        std::erase(m_Objects, camera);
        Object::DestroyAndFree(camera);
    }

    std::vector<Camera*> All() const
    {
        dynamic_array<Camera*> cameras;
        m_List.GetAllCameras(cameras);
        return std::vector<Camera*>(cameras.begin(), cameras.end());
    }

    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        return object;
    }

    CameraList m_List;
    std::vector<Object*> m_Objects;
};

TEST_F(CameraListTest, OrdersByDepthAndEqualDepthsByJoiningOrder)
{
    Camera* first = NewCamera(0.0f);
    Camera* second = NewCamera(0.0f);
    Camera* low = NewCamera(-1.0f);
    Camera* high = NewCamera(2.0f);
    for (Camera* camera : {first, second, low, high})
        m_List.AddCamera(camera);
    EXPECT_EQ(All(), (std::vector<Camera*>{low, first, second, high}));

    // Joining again at the same depth goes behind the cameras of that depth.
    m_List.AddCamera(first);
    EXPECT_EQ(All(), (std::vector<Camera*>{low, second, first, high}));
    EXPECT_EQ(m_List.GetCameraCount(), 4);
}

TEST_F(CameraListTest, TargetTextureCamerasEnumerateAfterOnscreenOnes)
{
    Camera* offscreen = NewCamera(-1.0f, true);
    Camera* depth1 = NewCamera(1.0f);
    Camera* depth0 = NewCamera(0.0f);
    for (Camera* camera : {offscreen, depth1, depth0})
        m_List.AddCamera(camera);
    EXPECT_EQ(All(), (std::vector<Camera*>{depth0, depth1, offscreen}));

    // A camera that no longer exists still counts and enumerates as null.
    Destroy(depth1);
    EXPECT_EQ(All(), (std::vector<Camera*>{depth0, nullptr, offscreen}));
    EXPECT_EQ(m_List.GetCameraCount(), 3);
    m_List.RemoveCamera(offscreen);
    EXPECT_EQ(m_List.GetCameraCount(), 2);
}

TEST_F(CameraListTest, ChangesDuringAWalkWaitForItsEnd)
{
    Camera* listed = NewCamera(0.0f);
    Camera* destroyed = NewCamera(1.0f);
    Camera* joining = NewCamera(-5.0f);
    Camera* undecided = NewCamera(3.0f);
    m_List.AddCamera(listed);
    m_List.AddCamera(destroyed);
    {
        CameraList::WalkScope walk(m_List);
        m_List.AddCamera(joining);
        m_List.RemoveCamera(listed);
        m_List.AddCamera(undecided);
        m_List.RemoveCamera(undecided);
        // Destroyed while the walk runs: its node stays until the end, then goes even though it no
        // longer resolves.
        m_List.RemoveCamera(destroyed);
        Destroy(destroyed);
        EXPECT_TRUE(m_List.IsRendering());
        EXPECT_EQ(All(), (std::vector<Camera*>{listed, nullptr}));
    }
    EXPECT_FALSE(m_List.IsRendering());
    EXPECT_EQ(All(), (std::vector<Camera*>{joining}));
}

TEST_F(CameraListTest, RemovingTheCurrentCameraPicksTheLowestOnscreenOneOrNone)
{
    Camera* offscreen = NewCamera(-3.0f, true);
    Camera* low = NewCamera(0.0f);
    Camera* high = NewCamera(1.0f);
    for (Camera* camera : {offscreen, high, low})
        m_List.AddCamera(camera);

    m_List.SetCurrentCamera(high);
    m_List.RemoveCamera(low);
    EXPECT_EQ(m_List.CurrentCamera(), high);
    m_List.AddCamera(low);

    m_List.RemoveCamera(high);
    EXPECT_EQ(m_List.CurrentCamera(), low);

    // During a walk the current camera's own node is still listed first; its successor is the next.
    m_List.AddCamera(high);
    {
        CameraList::WalkScope walk(m_List);
        m_List.RemoveCamera(low);
        EXPECT_EQ(m_List.CurrentCamera(), high);
    }

    m_List.SetCurrentCamera(offscreen);
    m_List.RemoveCamera(high);
    m_List.RemoveCamera(offscreen);
    EXPECT_EQ(m_List.CurrentCamera(), nullptr);

    m_List.SetCurrentCamera(high);
    Destroy(high);
    EXPECT_EQ(m_List.CurrentCamera(), nullptr);
}

// Release checks reach the cameras through the lists: a destroyed texture only the off-screen ones (an
// on-screen camera did not target a texture when it joined), a released surface every listed camera.
TEST_F(CameraListTest, ReleaseChecksWalkTheListsACameraIsIn)
{
    RenderTexture* texture = Keep(ProduceNew<RenderTexture>());
    Camera* offscreen = NewCamera(0.0f);
    offscreen->m_TargetTexture = texture;
    Camera* onscreen = NewCamera(0.0f);
    Camera* unlisted = NewCamera(0.0f);
    m_List.AddCamera(offscreen);
    m_List.AddCamera(onscreen);
    onscreen->m_TargetTexture = texture;

    LogCapture log;
    m_List.OnRenderTextureDestroyed(*texture);
    EXPECT_EQ(log.Count("Releasing render texture that is set as Camera.targetTexture!"), 1);
    EXPECT_EQ(offscreen->GetTargetTexture(), nullptr);
    EXPECT_EQ(onscreen->GetTargetTexture(), texture);

    RenderSurfaceBase surface{};
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    for (Camera* camera : {offscreen, onscreen, unlisted})
        camera->SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    m_List.OnRenderBuffersReleased(&surface, nullptr);
    EXPECT_EQ(offscreen->GetTargetColorSurface(0), nullptr);
    EXPECT_EQ(onscreen->GetTargetColorSurface(0), nullptr);
    EXPECT_EQ(unlisted->GetTargetColorSurface(0), &surface);
    EXPECT_EQ(log.Count("Releasing render texture whose render buffer is set as Camera's target buffer with "
                        "Camera.SetTargetBuffers!"),
              2);
}

TEST_F(CameraListTest, AScreenChangeRefreshesTheAspectsThatFollowIt)
{
    InitScreenManager(new FixedSizeScreen(200, 100));
    Camera* following = NewCamera(0.0f);
    Camera* fixed = NewCamera(1.0f);
    for (Camera* camera : {following, fixed})
    {
        camera->ResetAspect();
        m_List.AddCamera(camera);
    }
    fixed->SetAspect(3.0f);

    InitScreenManager(new FixedSizeScreen(100, 100));
    m_List.RefreshImplicitAspects();
    EXPECT_FLOAT_EQ(following->GetAspect(), 1.0f);
    EXPECT_FLOAT_EQ(fixed->GetAspect(), 3.0f);
    ReleaseScreenManager();
}

// What each render-object callback does when called; the nodes stand for behaviours.
struct RenderObjectProbe : RenderObjectCallbackNode
{
    RenderObjectProbe() : RenderObjectCallbackNode(nullptr, &RenderObjectProbe::Called) {}
    ~RenderObjectProbe() { Unlink(); }

    static void Called(RenderObjectCallbackNode& node)
    {
        RenderObjectProbe& probe = static_cast<RenderObjectProbe&>(node);
        *probe.calls += probe.name;
        if (probe.onCall)
            probe.onCall();
    }

    const char* name = "";
    std::string* calls = nullptr;
    std::function<void()> onCall;
};

TEST_F(CameraListTest, RenderObjectCallbacksRunInJoiningOrderWhateverTheyLinkOrUnlink)
{
    std::string calls;
    RenderObjectProbe a, b, c, late;
    for (auto [probe, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&late, "L"}})
    {
        probe->name = name;
        probe->calls = &calls;
    }
    for (RenderObjectProbe* probe : {&a, &b, &c})
        m_List.AddRenderObjectCallback(*probe);
    // a unlinks c before its turn and links a newcomer; b unlinks itself.
    a.onCall = [&]
    {
        c.Unlink();
        m_List.AddRenderObjectCallback(late);
    };
    b.onCall = [&] { b.Unlink(); };
    m_List.InvokeRenderObjectCallbacks();
    EXPECT_EQ(calls, "ab");

    a.onCall = nullptr;
    calls.clear();
    m_List.InvokeRenderObjectCallbacks();
    EXPECT_EQ(calls, "aL");
}

TEST(CameraListStartUpTest, TheGraphicsSettingsClassMakesTheList)
{
    ASSERT_NE(CameraListInstance(), nullptr);
    EXPECT_EQ(CameraListInstance()->GetCameraCount(), 0);
    // Behaviours join the list's render-object callbacks through the slot while it exists.
    EXPECT_NE(GetRenderObjectCallbackRegistry(), nullptr);
}

// The shell reports the screen's size through the screen manager's entry point; a listed camera whose
// aspect follows its pixel rectangle takes the new shape, one with an aspect of its own keeps it.
TEST(CameraListStartUpTest, TheShellsScreenSizeReportsReachTheCamerasAspects)
{
    ResetScreenState();
    InitScreenManager(CreateScreenManagerIPhone());
    EngineUpdateScreenSizeAndOrientation(200, 100, kLandscapeLeft);
    Camera* following = ProduceNew<Camera>();
    Camera* fixed = ProduceNew<Camera>();
    for (Camera* camera : {following, fixed})
    {
        camera->ResetAspect();
        CameraListInstance()->AddCamera(camera);
    }
    fixed->SetAspect(3.0f);
    EXPECT_FLOAT_EQ(following->GetAspect(), 2.0f);

    EngineUpdateScreenSizeAndOrientation(100, 200, kPortrait);
    EXPECT_FLOAT_EQ(following->GetAspect(), 0.5f);
    EXPECT_FLOAT_EQ(fixed->GetAspect(), 3.0f);

    for (Camera* camera : {following, fixed})
    {
        CameraListInstance()->RemoveCamera(camera);
        Object::DestroyAndFree(camera);
    }
    ReleaseScreenManager();
    ResetScreenState();
}
} // namespace
