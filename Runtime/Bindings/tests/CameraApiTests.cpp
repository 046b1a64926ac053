#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Bindings/tests/support/FakePhysics.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/CameraCalls.h"

namespace
{
using TessalyEngine::Vector3;
using ManagedCamera = TessalyEngine::Camera;
using CameraArray = pravix::Array<pravix::Ref<ManagedCamera>>;

constexpr uint16_t kMainCameraTag = 5;

Camera* NewCamera()
{
    return static_cast<Camera*>(
        Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

ManagedCamera* Managed(Camera* camera)
{
    return static_cast<ManagedCamera*>(GetOrCreateManagedWrapper(camera));
}

// A camera without a transform at the origin looking down +z, rendering into a 200 × 100 surface.
class ManagedCameraApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_Surface.width = 200;
        m_Surface.height = 100;
        m_Camera = NewCamera();
        RenderSurfaceBase* colors[1] = {&m_Surface};
        RenderTexture* owners[1] = {nullptr};
        m_Camera->SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
        m_Camera->ResetAspect();
        m_Managed = Managed(m_Camera);
        ASSERT_NE(m_Managed, nullptr);
    }

    void TearDown() override
    {
        Object::DestroyAndFree(m_Camera);
        EngineApiTest::TearDown();
    }

    RenderSurfaceBase m_Surface{};
    Camera* m_Camera = nullptr;
    ManagedCamera* m_Managed = nullptr;
};

void ExpectNear(const Vector3& actual, double x, double y, double z)
{
    EXPECT_NEAR(actual.x, x, 1e-4);
    EXPECT_NEAR(actual.y, y, 1e-4);
    EXPECT_NEAR(actual.z, z, 1e-4);
}
} // namespace

TEST_F(ManagedCameraApi, SettingsReachTheNativeCamera)
{
    struct FloatCase
    {
        const char* name;
        void (*set)(ManagedCamera&, float);
        float (*get)(ManagedCamera&);
        float (*field)(const Camera&);
        float value;
    };
#define TESSALY_CAMERA_FLOAT_CASE(name, property, member, value)                                                       \
    FloatCase                                                                                                          \
    {                                                                                                                  \
        name, [](ManagedCamera& managed, float v) { managed.Set##property(v); },                                       \
            [](ManagedCamera& managed) { return managed.Get##property(); },                                            \
            [](const Camera& camera) { return camera.member; }, value                                                  \
    }
    const FloatCase floats[] = {
        TESSALY_CAMERA_FLOAT_CASE("fieldOfView", FieldOfView, m_FieldOfView, 45.0f),
        TESSALY_CAMERA_FLOAT_CASE("nearClipPlane", NearClipPlane, m_NearClip, 0.5f),
        TESSALY_CAMERA_FLOAT_CASE("farClipPlane", FarClipPlane, m_FarClip, 250.0f),
        TESSALY_CAMERA_FLOAT_CASE("orthographicSize", OrthographicSize, m_OrthographicSize, 7.5f),
        TESSALY_CAMERA_FLOAT_CASE("depth", Depth, m_Depth, -2.0f),
    };
#undef TESSALY_CAMERA_FLOAT_CASE
    for (const FloatCase& c : floats)
    {
        SCOPED_TRACE(c.name);
        c.set(*m_Managed, c.value);
        EXPECT_EQ(c.field(*m_Camera), c.value);
        EXPECT_EQ(c.get(*m_Managed), c.value);
    }

    m_Managed->SetOrthographic(true);
    EXPECT_TRUE(m_Camera->GetOrthographic());
    EXPECT_TRUE(m_Managed->GetOrthographic());
    m_Managed->SetCullingMask(0x0000FF00);
    EXPECT_EQ(m_Camera->m_CullingMask.m_Bits, 0x0000FF00u);
    EXPECT_EQ(m_Managed->GetCullingMask(), 0x0000FF00);
    m_Managed->SetEventMask(-8);
    EXPECT_EQ(m_Managed->GetEventMask(), -8);
    m_Managed->SetClearFlags(TessalyEngine::kCameraClearDepth);
    EXPECT_EQ(m_Camera->m_ClearFlags, 3u);
    EXPECT_EQ(m_Managed->GetClearFlags(), TessalyEngine::kCameraClearDepth);
    m_Managed->SetTransparencySortMode(TessalyEngine::kTransparencySortModeOrthographic);
    EXPECT_EQ(m_Camera->m_TransparencySortMode, kTransparencySortOrthographic);
    EXPECT_EQ(m_Managed->GetTransparencySortMode(), TessalyEngine::kTransparencySortModeOrthographic);

    m_Managed->SetBackgroundColor(TessalyEngine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(m_Camera->m_BackGroundColor.g, 0.5f);
    EXPECT_EQ(m_Camera->m_BackGroundColor.a, 1.0f);

    // The pixel rectangle is the viewport scaled by the target and clipped to it.
    m_Managed->SetRect(TessalyEngine::Rect(0.25f, 0.5f, 1.0f, 0.25f));
    const TessalyEngine::Rect rect = m_Managed->GetRect();
    EXPECT_EQ(rect.x, 0.25f);
    EXPECT_EQ(rect.y, 0.5f);
    EXPECT_EQ(rect.width, 1.0f);
    EXPECT_EQ(rect.height, 0.25f);
    const TessalyEngine::Rect pixels = m_Managed->GetPixelRect();
    EXPECT_EQ(pixels.x, 50.0f);
    EXPECT_EQ(pixels.y, 50.0f);
    EXPECT_EQ(pixels.width, 150.0f);
    EXPECT_EQ(pixels.height, 25.0f);
    EXPECT_EQ(m_Managed->GetPixelWidth(), 150);
    EXPECT_EQ(m_Managed->GetTargetTexture(), nullptr);
}

TEST_F(ManagedCameraApi, CallsOnADestroyedOrNullCameraRaiseAnEmptyNullReference)
{
    // A script's call through a null reference hands the internal call a null receiver.
    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome([&] { return std::to_string(TessalyEngine::InternalCalls::CameraGetDepth(nullptr)); }));
    Camera* gone = NewCamera();
    ManagedCamera* stale = Managed(gone);
    Object::DestroyAndFree(gone);
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome([&] { return std::to_string(stale->GetFieldOfView()); }));
    EXPECT_EQ("NullReferenceException: ", ManagedOutcome(
                                              [&]
                                              {
                                                  stale->SetRect(TessalyEngine::Rect());
                                                  return std::string();
                                              }));
}

// The conversions against a double-precision evaluation of the projections: the 200 × 100 target gives
// an aspect of 2.
TEST_F(ManagedCameraApi, ConversionsFollowThePerspectiveAndOrthographicProjections)
{
    const double tanHalf = std::tan(30.0 * 3.14159265358979323846 / 180.0);
    const Vector3 point(1.0f, 2.0f, 7.0f);
    const Vector3 screen = m_Managed->WorldToScreenPoint(point);
    ExpectNear(screen, 100.0 + (1.0 / (7.0 * tanHalf * 2.0)) * 100.0, 50.0 + (2.0 / (7.0 * tanHalf)) * 50.0, 7.0);
    ExpectNear(m_Managed->WorldToViewportPoint(point), screen.x / 200.0, screen.y / 100.0, 7.0);
    ExpectNear(m_Managed->ScreenToWorldPoint(screen), 1.0, 2.0, 7.0);
    ExpectNear(m_Managed->ScreenToViewportPoint(Vector3(50.0f, 25.0f, 3.0f)), 0.25, 0.25, 3.0);
    // A point in the camera's own plane cannot be projected.
    ExpectNear(m_Managed->WorldToScreenPoint(Vector3(1.0f, 1.0f, 0.0f)), 0.0, 0.0, 0.0);
    // The screen point's z plays no part in the ray.
    const TessalyEngine::Ray ray = m_Managed->ScreenPointToRay(Vector3(100.0f, 50.0f, 42.0f));
    ExpectNear(ray.origin, 0.0, 0.0, 0.3);
    ExpectNear(ray.direction, 0.0, 0.0, 1.0);

    m_Managed->SetOrthographic(true);
    m_Managed->SetOrthographicSize(5.0f);
    ExpectNear(m_Managed->WorldToScreenPoint(point), 100.0 + (1.0 / 10.0) * 100.0, 50.0 + (2.0 / 5.0) * 50.0, 7.0);
    ExpectNear(m_Managed->ViewportToWorldPoint(Vector3(0.75f, 0.25f, 4.0f)), 5.0, -2.5, 4.0);
    const TessalyEngine::Ray flat = m_Managed->ScreenPointToRay(Vector3(150.0f, 75.0f, 0.0f));
    ExpectNear(flat.origin, 5.0, 2.5, 0.3);
    ExpectNear(flat.direction, 0.0, 0.0, 1.0);
}

TEST_F(ManagedCameraApi, CallbacksRunEveryCombinedSubscriberInOrder)
{
    std::vector<std::string> calls;
    std::vector<std::string>* log = &calls;
    auto subscriber = [log](const char* name)
    {
        return TessalyEngine::CameraCallback::Create([log, name](ManagedCamera* camera)
                                                     { log->push_back(std::string(name) + (camera ? "+" : "-")); });
    };
    ManagedCamera::onPreRender = TessalyEngine::CameraCallback::Combine(subscriber("first"), subscriber("second"));
    ManagedCamera::FireOnPreRender(m_Managed);
    ManagedCamera::FireOnPreCull(m_Managed);
    ManagedCamera::FireOnPostRender(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first+", "second+"}));
    ManagedCamera::onPostRender = subscriber("post");
    ManagedCamera::FireOnPostRender(m_Managed);
    EXPECT_EQ(calls.back(), "post+");
    ManagedCamera::onPreRender = nullptr;
    ManagedCamera::onPostRender = nullptr;
}

namespace
{
class CameraListApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        CreateCameraList();
    }
    void TearDown() override
    {
        for (GameObject* gameObject : m_Objects)
            DestroyObjectChecked(gameObject, false);
        DestroyCameraList();
        EngineApiTest::TearDown();
    }

    Camera* AddCameraObject(const char* name, uint16_t tag)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, "Transform", "Camera", nullptr);
        gameObject->SetTag(tag);
        m_Objects.push_back(gameObject);
        return &static_cast<Camera&>(gameObject->GetComponentAtIndex(1));
    }

    std::vector<GameObject*> m_Objects;
};
} // namespace

// The tagged list meets the most recently linked game object first; a disabled camera is passed over.
TEST_F(CameraListApi, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera)
{
    Camera* untagged = AddCameraObject("Untagged", 0);
    EXPECT_NE(Managed(untagged), nullptr);
    EXPECT_EQ(ManagedCamera::GetMain(), nullptr);
    Camera* earlier = AddCameraObject("Earlier", kMainCameraTag);
    Camera* later = AddCameraObject("Later", kMainCameraTag);
    EXPECT_EQ(ManagedCamera::GetMain(), Managed(later));
    later->SetEnabled(false);
    EXPECT_EQ(ManagedCamera::GetMain(), Managed(earlier));
    earlier->SetEnabled(false);
    EXPECT_EQ(ManagedCamera::GetMain(), nullptr);
}

// Screen cameras come first whatever their depth: two of depth 0 in the order they were enabled, then a
// render-texture camera of depth −1.
TEST_F(CameraListApi, AllCamerasListScreenCamerasBeforeRenderTextureCameras)
{
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    Camera* offscreen = AddCameraObject("Offscreen", 0);
    offscreen->SetEnabled(false);
    offscreen->m_Depth = -1.0f;
    offscreen->m_TargetTexture = texture;
    offscreen->SetEnabled(true);
    Camera* a = AddCameraObject("A", 0);
    Camera* b = AddCameraObject("B", 0);
    const std::vector<ManagedCamera*> expected = {Managed(a), Managed(b), Managed(offscreen)};

    EXPECT_EQ(ManagedCamera::GetAllCamerasCount(), 3);
    CameraArray* all = ManagedCamera::GetAllCameras();
    ASSERT_EQ(all->Length(), 3);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ((*all)[i].Get(), expected[i]) << i;
    EXPECT_EQ(Managed(offscreen)->GetTargetTexture(), GetOrCreateManagedWrapper(texture));

    CameraArray* shortArray = CameraArray::New(2);
    (*shortArray)[0] = Managed(b);
    EXPECT_EQ("ArgumentException: Passed in array to fill with cameras is to small to hold the number of cameras. "
              "Use Camera.allCamerasCount to get the needed size.",
              ManagedOutcome([&] { return std::to_string(ManagedCamera::GetAllCameras(shortArray)); }));
    EXPECT_EQ((*shortArray)[0].Get(), Managed(b));
    EXPECT_EQ((*shortArray)[1].Get(), nullptr);

    CameraArray* longArray = CameraArray::New(5);
    for (int32_t i = 0; i < 5; i++)
        (*longArray)[i] = Managed(a);
    EXPECT_EQ(ManagedCamera::GetAllCameras(longArray), 3);
    EXPECT_EQ((*longArray)[2].Get(), expected[2]);
    EXPECT_EQ((*longArray)[3].Get(), nullptr);
    EXPECT_EQ((*longArray)[4].Get(), nullptr);
    offscreen->SetEnabled(false);
    Object::DestroyAndFree(texture);
}

namespace
{
class CameraRaycastApi : public ManagedCameraApi
{
protected:
    void SetUp() override
    {
        ManagedCameraApi::SetUp();
        m_Target = CreateGameObjectWithComponents("Target", "Transform", "SphereCollider", nullptr);
        m_Target2D = CreateGameObjectWithComponents("Target2D", "Transform", "BoxCollider2D", nullptr);
        m_Raycast.spheres.push_back({Vector3f(0.0f, 0.0f, 10.0f), 1.0f, &m_Target->GetComponentAtIndex(1)});
        m_Physics2D.circles.push_back({Vector2f(0.0f, 0.0f), 1.0f, &m_Target2D->GetComponentAtIndex(1)});
        SetRaycastInterface(&m_Raycast);
        SetPhysics2DInterface(&m_Physics2D);
    }
    void TearDown() override
    {
        SetRaycastInterface(nullptr);
        SetPhysics2DInterface(nullptr);
        DestroyObjectChecked(m_Target, false);
        DestroyObjectChecked(m_Target2D, false);
        ManagedCameraApi::TearDown();
    }

    GameObject* m_Target = nullptr;
    GameObject* m_Target2D = nullptr;
    FakeRaycast m_Raycast;
    FakePhysics2D m_Physics2D;
};

// Set field by field: the constructor would normalise the direction itself.
TessalyEngine::Ray Forward(float length)
{
    TessalyEngine::Ray ray;
    ray.origin = Vector3(0.0f, 0.0f, 0.0f);
    ray.direction = Vector3(0.0f, 0.0f, length);
    return ray;
}
} // namespace

TEST_F(CameraRaycastApi, HitsOnlyTheLayersThatTakeEventsThroughTheCamera)
{
    auto* target = static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(m_Target));
    auto* target2D = static_cast<TessalyEngine::GameObject*>(GetOrCreateManagedWrapper(m_Target2D));
    EXPECT_EQ(m_Managed->RaycastTry(Forward(1.0f), 100.0f, 0), target);
    EXPECT_EQ(m_Raycast.lastMask, ~4);
    EXPECT_EQ(m_Raycast.lastTriggerInteraction, 0);
    EXPECT_EQ(m_Managed->RaycastTry2D(Forward(1.0f), 100.0f, 0), target2D);
    EXPECT_EQ(m_Physics2D.lastMask, ~4);

    // The layer-mask argument is not used: the camera's masks decide.
    m_Managed->SetCullingMask(0x0F);
    m_Managed->SetEventMask(0xF5);
    EXPECT_EQ(m_Managed->RaycastTry(Forward(1.0f), 100.0f, -1), target);
    EXPECT_EQ(m_Raycast.lastMask, 0x01);
    m_Managed->SetEventMask(0);
    EXPECT_EQ(m_Managed->RaycastTry(Forward(1.0f), 100.0f, -1), nullptr);
    EXPECT_EQ(m_Managed->RaycastTry2D(Forward(1.0f), 100.0f, -1), nullptr);
    EXPECT_EQ(m_Raycast.lastMask, 0);
}

TEST_F(CameraRaycastApi, ADegenerateRayOrDistanceMakesNoQuery)
{
    struct Case
    {
        const char* name;
        float length;
        float distance;
    };
    const Case cases[] = {{"distance 0", 1.0f, 0.0f},
                          {"distance under epsilon", 1.0f, 1e-7f},
                          {"zero direction", 0.0f, 100.0f},
                          {"direction of 1e-5", 1e-5f, 100.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_Managed->RaycastTry(Forward(c.length), c.distance, -1), nullptr);
        EXPECT_EQ(m_Managed->RaycastTry2D(Forward(c.length), c.distance, -1), nullptr);
    }
    EXPECT_EQ(m_Raycast.queries, 0);
    EXPECT_EQ(m_Physics2D.queries, 0);

    // A long direction is cast as its unit direction.
    EXPECT_NE(m_Managed->RaycastTry(Forward(5.0f), 100.0f, -1), nullptr);
    EXPECT_EQ(m_Raycast.lastRay.direction.z, 1.0f);
    // Beyond the distance nothing is hit.
    EXPECT_EQ(m_Managed->RaycastTry(Forward(1.0f), 8.5f, -1), nullptr);

    SetRaycastInterface(nullptr);
    SetPhysics2DInterface(nullptr);
    EXPECT_EQ(m_Managed->RaycastTry(Forward(1.0f), 100.0f, -1), nullptr);
    EXPECT_EQ(m_Managed->RaycastTry2D(Forward(1.0f), 100.0f, -1), nullptr);
}
