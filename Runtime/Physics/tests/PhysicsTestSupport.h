#pragma once
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transform/Transform.h"

namespace physicstests
{
using objecttransfertests::Owned;

// Reads a layout fixture, as older or hand-written data stores it, into the object through the
// converting reader.
template <class Layout> void ReadStoredLayout(Object& object, Layout& layout)
{
    TypeTree tree(kMemTypeTree);
    objecttransfertests::StoredTree(layout, tree);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.Transfer(layout, "Base");
    ASSERT_TRUE(transfer.CompleteWriting());
    const objecttransfertests::Bytes written(bytes.begin(), bytes.end());
    EXPECT_EQ(objecttransfertests::SafeRead(object, tree, written), written.size());
}

// A physics manager in the manager table for the test's length, and game objects that the fixture
// destroys at the end.
class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Manager = objecttransfertests::NewReset<PhysicsManager>();
        SetGameManagerByIndex(kPhysicsManager, m_Manager.get());
    }
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObject(gameObject);
        m_GameObjects.clear();
        SetGameManagerByIndex(kPhysicsManager, nullptr);
        m_Manager.reset();
    }

    // An active game object on the layer at the position, with a collider of the class.
    template <class T> T& AddCollider(const Vector3f& position, uint32_t layer = 0, const char* name = "Collider")
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        gameObject->SetLayer(layer);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        transform->SetPosition(position);
        auto* collider =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        collider->ResetToDefaults();
        gameObject->AttachComponent(*collider);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        m_GameObjects.push_back(gameObject);
        return *collider;
    }
    static Transform& TransformOf(Collider& collider)
    {
        return *static_cast<Transform*>(collider.GetGameObject().FindTransform());
    }

    Owned<PhysicsManager> m_Manager;
    std::vector<GameObject*> m_GameObjects;
};
} // namespace physicstests
