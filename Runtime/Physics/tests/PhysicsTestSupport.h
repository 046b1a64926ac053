#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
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
        // Children were made after their parents: they go first.
        for (auto gameObject = m_GameObjects.rbegin(); gameObject != m_GameObjects.rend(); ++gameObject)
            DestroyGameObject(*gameObject);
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
    static Transform& TransformOf(Tessaly::Component& component)
    {
        return *static_cast<Transform*>(component.GetGameObject().FindTransform());
    }
    // Adds the component as scripts and the editor do, awake and reset.
    template <class T> static T& Add(GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponentByName(gameObject, T::GetStaticTypeRecord()->name, &error));
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }
    // A game object built with its components and then woken and activated, as a loaded scene's is;
    // under the parent when one is given. The fixture destroys it.
    template <class... T>
    GameObject& MakeObject(const Vector3f& position, const char* name, Transform* parent = nullptr)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        if (parent != nullptr)
            transform->SetParent(parent, kWorldPositionStays);
        transform->SetPosition(position);
        (AttachNew<T>(*gameObject), ...);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        m_GameObjects.push_back(gameObject);
        return *gameObject;
    }
    template <class T> static T& Get(GameObject& gameObject)
    {
        return *static_cast<T*>(gameObject.GetComponentOfType(*T::GetStaticTypeRecord()));
    }
    // A body with a box collider of the size.
    Rigidbody& MakeBodyWithBox(const Vector3f& position, const Vector3f& size = Vector3f(1.0f, 1.0f, 1.0f),
                               const char* name = "Body")
    {
        GameObject& gameObject = MakeObject<Rigidbody, BoxCollider>(position, name);
        Get<BoxCollider>(gameObject).SetSize(size);
        return Get<Rigidbody>(gameObject);
    }

private:
    template <class T> static void AttachNew(GameObject& gameObject)
    {
        auto* component =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        component->ResetToDefaults();
        gameObject.AttachComponent(*component);
    }

protected:
    Owned<PhysicsManager> m_Manager;
    std::vector<GameObject*> m_GameObjects;
};
} // namespace physicstests
