#include <gtest/gtest.h>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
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
    Object::DestroyAndFree(camera);
}
