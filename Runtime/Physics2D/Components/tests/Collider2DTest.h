#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Transform/Transform.h"

// Active game objects with a transform and a box collider, destroyed at the end.
class Collider2DTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectChecked(gameObject, true);
    }

    BoxCollider2D& AddBox(const Vector3f& position, const Quaternionf& rotation = Quaternionf::Identity(),
                          uint32_t layer = 0)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetLayer(layer);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        transform->SetPositionAndRotation(position, rotation);
        auto* box = static_cast<BoxCollider2D*>(
            Object::Produce(BoxCollider2D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        box->ResetToDefaults();
        gameObject->AttachComponent(*box);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        m_GameObjects.push_back(gameObject);
        return *box;
    }

    static Transform& TransformOf(BoxCollider2D& box)
    {
        return *static_cast<Transform*>(box.GetGameObject().FindTransform());
    }

    std::vector<GameObject*> m_GameObjects;
};
