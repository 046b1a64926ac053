#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/Bindings/tests/support/FakePhysics.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/SendMouseEvents.h"

namespace
{
// One camera at a time under a pointer that the test places, against a fake that counts the rays cast:
// which cameras the pass asks, and how far.
class MouseEventCameras : public ApplicationServicesTest
{
protected:
    void SetUp() override
    {
        ApplicationServicesTest::SetUp();
        CreateCameraList();
        m_Surface.width = 100;
        m_Surface.height = 100;
        SetRaycastInterface(&m_Physics);
    }
    void TearDown() override
    {
        SetRaycastInterface(nullptr);
        for (GameObject* object : m_Objects)
            DestroyObjectChecked(object, false);
        if (m_Texture != nullptr)
            Object::DestroyAndFree(m_Texture);
        DestroyCameraList();
        ApplicationServicesTest::TearDown();
    }

    // Rendering into a 100 × 100 surface, or into a render texture of that size.
    Camera& AddCamera(bool intoTexture)
    {
        GameObject* object = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Objects.push_back(object);
        auto& camera = static_cast<Camera&>(object->GetComponentAtIndex(1));
        if (intoTexture)
        {
            m_Texture = static_cast<RenderTexture*>(
                Object::Produce(RenderTexture::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            m_Texture->SetWidth(100);
            m_Texture->SetHeight(100);
            camera.m_TargetTexture = m_Texture;
        }
        else
        {
            RenderSurfaceBase* colors[1] = {&m_Surface};
            RenderTexture* owners[1] = {nullptr};
            camera.SetTargetBuffers(nullptr, 1, colors, nullptr, owners);
        }
        camera.ResetAspect();
        return camera;
    }

    // The number of rays one pass casts with the pointer there.
    int RaysAt(float x, float y, int32_t skipRTCameras = 1)
    {
        m_Input->SetPointerPosition(Vector2f(x, y));
        const int before = m_Physics.queries;
        TessalyEngine::SendMouseEvents::DoSendMouseEvents(skipRTCameras);
        return m_Physics.queries - before;
    }

    FakeRaycast m_Physics;
    RenderSurfaceBase m_Surface{};
    RenderTexture* m_Texture = nullptr;
    std::vector<GameObject*> m_Objects;
};
} // namespace

TEST_F(MouseEventCameras, OnlyCamerasWhosePixelsHoldThePointerCastARay)
{
    AddCamera(false);
    struct Case
    {
        float x, y;
        int rays;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1}, {99.5f, 50.0f, 1}, {100.0f, 50.0f, 0}, {50.0f, 100.0f, 0}, {-0.5f, 50.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RaysAt(c.x, c.y), c.rays) << c.x << ", " << c.y;
}

TEST_F(MouseEventCameras, RenderTextureCamerasAreLeftOutWhenThePassSkipsThem)
{
    AddCamera(true);
    EXPECT_EQ(RaysAt(50.0f, 50.0f), 0);
    EXPECT_EQ(RaysAt(50.0f, 50.0f, 0), 1);
}

// The cast reaches as far as the clip planes along the ray's z. Only a z too small for the nearly-equal
// test (below 1e-37 or so) counts as none: a ray turned across z by float rotation still ends.
TEST_F(MouseEventCameras, TheRayReachesTheFarPlaneAlongItsZ)
{
    Camera& camera = AddCamera(false);
    camera.SetNear(1.0f);
    camera.SetFar(101.0f);
    ASSERT_EQ(RaysAt(50.0f, 50.0f), 1);
    EXPECT_FLOAT_EQ(m_Physics.lastMaxDistance, 100.0f / m_Physics.lastRay.direction.z);

    const float half = std::sqrt(0.5f);
    static_cast<Transform&>(m_Objects.back()->GetComponentAtIndex(0)).SetRotation(Quaternionf(0.0f, half, 0.0f, half));
    ASSERT_EQ(RaysAt(50.0f, 50.0f), 1);
    const float z = m_Physics.lastRay.direction.z;
    ASSERT_NE(z, 0.0f);
    ASSERT_LT(std::fabs(z), 1e-6f);
    EXPECT_FLOAT_EQ(m_Physics.lastMaxDistance, std::fabs(100.0f / z));
}
