#include "Runtime/Camera/tests/CameraTestSupport.h"

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"

void CameraTest::SetUp()
{
    GetMessageRegistry().BuildSupportMatrix();
    InitScreenManager(new FixedSizeScreen(200, 100));
    m_GameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->ResetToDefaults();
    m_GameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_GameObject->Activate();
    m_Transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Transform->ResetToDefaults();
    m_GameObject->AttachComponent(*m_Transform);
    m_Camera =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->AttachComponent(*m_Camera);
    m_Camera->ResetAspect();
}

void CameraTest::TearDown()
{
    DestroyGameObjectHierarchy(*m_GameObject);
    ReleaseScreenManager();
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
