#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Vector3.h"

namespace
{
using TessalyEngine::Vector3;
using VectorCall = void (*)(pravix::Object*, Vector3*, Vector3*);

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraApi : public EngineApiTest
{
};
} // namespace

// Scripts find the camera's conversions by their internal-call names. A camera without a transform looks
// down +z from the origin; its 100 × 100 target puts the centre at (50, 50).
TEST_F(CameraApi, TheConversionsAnswerByTheirInternalCallNames)
{
    RegisterAllInternalCalls();
    Camera* camera =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    RenderSurfaceBase surface{};
    surface.width = 100;
    surface.height = 100;
    RenderSurfaceBase* colors[1] = {&surface};
    RenderTexture* owners[1] = {nullptr};
    camera->SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
    camera->ResetAspect();
    pravix::Object* managed = GetOrCreateManagedWrapper(camera);
    ASSERT_NE(managed, nullptr);

    struct Case
    {
        const char* name;
        Vector3 in;
        Vector3 expected;
    };
    const Case cases[] = {
        {"TessalyEngine.Camera::INTERNAL_CALL_WorldToScreenPoint", Vector3(0, 0, 10), Vector3(50, 50, 10)},
        {"TessalyEngine.Camera::INTERNAL_CALL_WorldToViewportPoint", Vector3(0, 0, 10), Vector3(0.5f, 0.5f, 10)},
        {"TessalyEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint", Vector3(0.5f, 0.5f, 10), Vector3(0, 0, 10)},
        {"TessalyEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint", Vector3(50, 50, 4), Vector3(0, 0, 4)},
        {"TessalyEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint", Vector3(25, 75, 3), Vector3(0.25f, 0.75f, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto call = reinterpret_cast<VectorCall>(pravix::ResolveInternalCall(c.name));
        ASSERT_NE(call, nullptr);
        Vector3 in = c.in;
        Vector3 out;
        call(managed, &in, &out);
        ExpectNear(out, c.expected);
    }
    const auto toRay = reinterpret_cast<void (*)(pravix::Object*, Vector3*, TessalyEngine::Ray*)>(
        pravix::ResolveInternalCall("TessalyEngine.Camera::INTERNAL_CALL_ScreenPointToRay"));
    ASSERT_NE(toRay, nullptr);
    Vector3 centre(50, 50, 0);
    TessalyEngine::Ray ray;
    toRay(managed, &centre, &ray);
    ExpectNear(ray.origin, Vector3(0, 0, 0.3f));
    ExpectNear(ray.direction, Vector3(0, 0, 1));

    // The pixel width is that of the rectangle rounded to whole pixels: 12.5 to 43.75 covers 13 to 44.
    const auto pixelWidth = reinterpret_cast<int32_t (*)(pravix::Object*)>(
        pravix::ResolveInternalCall("TessalyEngine.Camera::get_pixelWidth"));
    ASSERT_NE(pixelWidth, nullptr);
    camera->SetNormalizedViewportRect(Rectf(0.125f, 0, 0.3125f, 1));
    EXPECT_EQ(pixelWidth(managed), 31);
    Object::DestroyAndFree(camera);
}

namespace
{
Camera* NewListedCamera(float depth, RenderTexture* target)
{
    Camera* camera =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    camera->m_Depth = depth;
    camera->m_TargetTexture = target;
    CameraListInstance()->AddCamera(camera);
    return camera;
}

std::vector<pravix::Object*> Elements(pravix::Object* array)
{
    std::vector<pravix::Object*> elements;
    for (int32_t i = 0; i < ManagedArrayLength(array); i++)
        elements.push_back(ManagedArrayGetReference(array, i));
    return elements;
}
} // namespace

// Scripts list the on-screen cameras by depth, then the off-screen ones; a short array is refused whole.
TEST_F(CameraApi, TheCameraListEnumeratesByItsInternalCallNames)
{
    RegisterAllInternalCalls();
    CreateCameraList();
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    Camera* offscreen = NewListedCamera(-1.0f, texture);
    Camera* second = NewListedCamera(1.0f, nullptr);
    Camera* first = NewListedCamera(0.0f, nullptr);
    const std::vector<pravix::Object*> expected = {GetOrCreateManagedWrapper(first), GetOrCreateManagedWrapper(second),
                                                   GetOrCreateManagedWrapper(offscreen)};
    ASSERT_TRUE(expected[0] != nullptr && expected[1] != nullptr && expected[2] != nullptr);

    const auto count =
        reinterpret_cast<int32_t (*)()>(pravix::ResolveInternalCall("TessalyEngine.Camera::get_allCamerasCount"));
    const auto all =
        reinterpret_cast<pravix::Object* (*)()>(pravix::ResolveInternalCall("TessalyEngine.Camera::get_allCameras"));
    const auto fill = reinterpret_cast<int32_t (*)(pravix::Object*)>(
        pravix::ResolveInternalCall("TessalyEngine.Camera::GetAllCameras"));
    const auto current =
        reinterpret_cast<pravix::Object* (*)()>(pravix::ResolveInternalCall("TessalyEngine.Camera::get_current"));
    ASSERT_TRUE(count != nullptr && all != nullptr && fill != nullptr && current != nullptr);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(Elements(all()), expected);

    ManagedClassHandle elementClass = ManagedObjectGetClass(expected[0]);
    pravix::Object* roomy = NewManagedArray(elementClass, sizeof(void*), 4);
    ManagedArraySetReference(roomy, 3, expected[0]);
    EXPECT_EQ(fill(roomy), 3);
    EXPECT_EQ(Elements(roomy), (std::vector<pravix::Object*>{expected[0], expected[1], expected[2], nullptr}));
    pravix::Object* tight = NewManagedArray(elementClass, sizeof(void*), 2);
    EXPECT_EQ("ArgumentException: Passed in array to fill with cameras is to small to hold the number of cameras. "
              "Use Camera.allCamerasCount to get the needed size.",
              ManagedOutcome([&] { return std::to_string(fill(tight)); }));
    EXPECT_EQ(Elements(tight), (std::vector<pravix::Object*>{nullptr, nullptr}));
    EXPECT_EQ("NullReferenceException: (null)", ManagedOutcome([&] { return std::to_string(fill(nullptr)); }));

    EXPECT_EQ(current(), nullptr);
    CameraListInstance()->SetCurrentCamera(second);
    EXPECT_EQ(current(), expected[1]);

    // A listed camera that no longer exists enumerates as null.
    Object::DestroyAndFree(second);
    EXPECT_EQ(Elements(all()), (std::vector<pravix::Object*>{expected[0], nullptr, expected[2]}));
    EXPECT_EQ(current(), nullptr);
    for (Object* object : std::initializer_list<Object*>{first, offscreen, texture})
        Object::DestroyAndFree(object);
    DestroyCameraList();
}
