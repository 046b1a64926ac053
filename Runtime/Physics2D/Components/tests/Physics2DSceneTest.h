#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Physics2D/Components/BoxCollider2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

// Game objects made the way scripts make them, with a time manager of fixed step 0.02 and loaded 2D
// settings, all gone at the end.
class Physics2DSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Time = objecttransfertests::NewReset<TimeManager>();
        m_Settings = objecttransfertests::NewReset<Physics2DSettings>();
        m_Time->SetFixedDeltaTime(0.02f);
        SetGameManagerByIndex(kTimeManager, m_Time.get());
        SetGameManagerByIndex(kPhysics2DSettingsManager, m_Settings.get());
    }

    void TearDown() override
    {
        DestroyObjects();
        SetGameManagerByIndex(kPhysics2DSettingsManager, nullptr);
        SetGameManagerByIndex(kTimeManager, nullptr);
    }

    // Newest first; a test may have moved an object under another, which then went with it.
    void DestroyObjects()
    {
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        {
            if (Object* gameObject = FindLiveObject(*it))
                DestroyObjectChecked(gameObject, true);
        }
        m_GameObjects.clear();
    }

    // An active object at the position; with a parent, the position is the world one.
    GameObject& AddObject(const Vector3f& position, Transform* parent = nullptr,
                          const Quaternionf& rotation = Quaternionf::Identity())
    {
        GameObject* gameObject = CreateGameObjectWithComponents("Object", "Transform", nullptr);
        Transform& transform = TransformOf(*gameObject);
        if (parent != nullptr)
            transform.SetParent(parent, kWorldPositionStays);
        transform.SetPositionAndRotation(position, rotation);
        m_GameObjects.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }

    template <class T> T& Add(GameObject& gameObject)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponentByName(gameObject, T::GetStaticTypeRecord()->name, &error));
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }

    Rigidbody2D& AddBody(const Vector3f& position, int32_t bodyType = kRigidbodyType2DDynamic)
    {
        Rigidbody2D& body = Add<Rigidbody2D>(AddObject(position));
        body.SetBodyType(bodyType, false);
        return body;
    }

    // A test class the component rules do not know, attached as it is.
    template <class T> T& Attach(GameObject& gameObject)
    {
        auto* component =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        component->ResetToDefaults();
        gameObject.AttachComponent(*component);
        component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *component;
    }

    static Transform& TransformOf(GameObject& gameObject)
    {
        return *static_cast<Transform*>(gameObject.FindTransform());
    }
    static Transform& TransformOf(Tessaly::Component& component) { return TransformOf(component.GetGameObject()); }

    // One fixed step of the manager, at the time manager's fixed step.
    static void Step(int count = 1)
    {
        for (int i = 0; i < count; i++)
            GetPhysics2DManager().SimulateFixedStep();
    }

    objecttransfertests::Owned<TimeManager> m_Time;
    objecttransfertests::Owned<Physics2DSettings> m_Settings;
    std::vector<int32_t> m_GameObjects;
};
