#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Collision.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Keeps every collision record a collision message brings it.
class CollisionKeeper : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CollisionKeeper, TessalyEngine::PravixBehaviour)
public:
    CollisionKeeper() = default;
    PRAVIX_MESSAGE(void, OnCollisionEnter, TessalyEngine::Collision* collision)
    {
        s_Records.push_back({this, collision});
    }

    struct Record
    {
        CollisionKeeper* receiver;
        pravix::Ref<TessalyEngine::Collision> collision;
    };
    static inline std::vector<Record> s_Records;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::CollisionKeeper, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "CollisionKeeper") {}

namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());

constexpr float kStep = 0.02f;

std::string Text(const Vector3& v)
{
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}
Vector3 Negated(const Vector3& v)
{
    return Vector3(-v.x, -v.y, -v.z);
}

// A managed engine over the physics modules, with a physics manager of its own; game objects made as
// scripts make them.
class PhysicsApi : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World = std::make_unique<ManagedEngineWorld>();
        Object* manager = Object::Produce(FindTypeByName("PhysicsManager"), 0, kMemBaseObject, kCreateObjectDefault);
        manager->ResetToDefaults();
        SetGameManagerByIndex(kPhysicsManager, manager);
        m_Manager = static_cast<PhysicsManager*>(manager);
        Game::CollisionKeeper::s_Records.clear();
    }
    void TearDown() override
    {
        Game::CollisionKeeper::s_Records.clear();
        for (TessalyEngine::GameObject* object : m_Objects)
            TessalyEngine::Object::DestroyImmediate(object);
        SetGameManagerByIndex(kPhysicsManager, nullptr);
        DestroyObjectByInstanceID(m_Manager->GetInstanceID());
        m_World.reset();
    }

    TessalyEngine::GameObject* NewObject(const char* name, Vector3 position)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        m_Objects.push_back(object);
        object->GetTransform()->SetPosition(position);
        return object;
    }
    TessalyEngine::BoxCollider* NewBox(const char* name, Vector3 position)
    {
        return NewObject(name, position)->AddComponent<TessalyEngine::BoxCollider>();
    }
    TessalyEngine::BoxCollider2D* NewBox2D(const char* name, Vector3 position)
    {
        return NewObject(name, position)->AddComponent<TessalyEngine::BoxCollider2D>();
    }

    std::unique_ptr<ManagedEngineWorld> m_World;
    PhysicsManager* m_Manager = nullptr;
    std::vector<TessalyEngine::GameObject*> m_Objects;
};

TEST_F(PhysicsApi, RaycastAllGivesEveryShapeOnceInTheModulesOrder)
{
    std::vector<TessalyEngine::Collider*> boxes;
    for (float z : {9.0f, 3.0f, 6.0f})
        boxes.push_back(NewBox("Box", Vector3(0, 0, z)));
    pravix::Array<TessalyEngine::RaycastHit>* hits =
        TessalyEngine::Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 2));
    ASSERT_NE(hits, nullptr);
    const dynamic_array<RaycastHit>& native =
        m_Manager->RaycastAll(Ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}, ~(1 << 2), kQueryTriggerUseGlobal,
                              std::numeric_limits<float>::infinity());
    ASSERT_EQ(hits->Length(), 3);
    ASSERT_EQ(native.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
    {
        const TessalyEngine::RaycastHit& hit = hits->Data()[i];
        EXPECT_EQ(hit.m_Collider.Get(), GetOrCreateManagedWrapper(static_cast<Object*>(native[i].collider))) << i;
        EXPECT_FLOAT_EQ(hit.distance, native[i].distance) << i;
    }
    // Each shape once: the three distances are the three near faces.
    std::vector<float> distances;
    for (int32_t i = 0; i < 3; ++i)
        distances.push_back(hits->Data()[i].distance);
    std::sort(distances.begin(), distances.end());
    EXPECT_FLOAT_EQ(distances[0], 2.5f);
    EXPECT_FLOAT_EQ(distances[1], 5.5f);
    EXPECT_FLOAT_EQ(distances[2], 8.5f);
}

TEST_F(PhysicsApi, TriggerInteractionTwoHitsTriggersOneNeverAndZeroAsTheSettingsSay)
{
    TessalyEngine::BoxCollider* trigger = NewBox("Trigger", Vector3(0, 0, 3));
    trigger->SetIsTrigger(true);
    NewBox("Wall", Vector3(0, 0, 6));
    struct Case
    {
        int32_t interaction;
        bool queriesHitTriggers;
        float distance;
    };
    const Case cases[] = {{2, false, 2.5f}, {2, true, 2.5f}, {1, true, 5.5f},
                          {1, false, 5.5f}, {0, true, 2.5f}, {0, false, 5.5f}};
    for (const Case& c : cases)
    {
        m_Manager->SetQueriesHitTriggers(c.queriesHitTriggers);
        TessalyEngine::RaycastHit hit;
        ASSERT_TRUE(
            TessalyEngine::Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, -1,
                                            static_cast<TessalyEngine::QueryTriggerInteraction>(c.interaction)));
        EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.interaction << " " << c.queriesHitTriggers;
    }
}

TEST_F(PhysicsApi, AKinematicBodyMovedByScriptIsAtItsTargetAfterTheNextFixedStep)
{
    TessalyEngine::GameObject* object = NewObject("Mover", Vector3(0, 0, 0));
    object->AddComponent<TessalyEngine::BoxCollider>();
    auto* body = object->AddComponent<TessalyEngine::Rigidbody>();
    body->SetIsKinematic(true);
    // A scene steps only while it holds a body the simulation moves.
    TessalyEngine::GameObject* resting = NewObject("Resting", Vector3(50, 0, 0));
    resting->AddComponent<TessalyEngine::BoxCollider>();
    resting->AddComponent<TessalyEngine::Rigidbody>()->SetUseGravity(false);
    body->MovePosition(Vector3(3, -1, 2));
    EXPECT_EQ(Text(object->GetTransform()->GetPosition()), Text(Vector3(0, 0, 0)));
    m_Manager->Simulate(kStep);
    EXPECT_EQ(Text(object->GetTransform()->GetPosition()), Text(Vector3(3, -1, 2)));
}

TEST_F(PhysicsApi, BothSidesOfAContactGetTheSameImpulseAndOppositeVelocitiesNormalsAndColliders)
{
    TessalyEngine::GameObject* floor = NewObject("Floor", Vector3(0, 0, 0));
    floor->AddComponent<TessalyEngine::BoxCollider>()->SetSize(Vector3(10, 1, 10));
    floor->AddComponent<Game::CollisionKeeper>();
    TessalyEngine::GameObject* ball = NewObject("Ball", Vector3(0, 2, 0));
    ball->AddComponent<TessalyEngine::BoxCollider>();
    ball->AddComponent<TessalyEngine::Rigidbody>();
    ball->AddComponent<Game::CollisionKeeper>();
    for (int step = 0; step < 100 && Game::CollisionKeeper::s_Records.size() < 2; ++step)
        m_Manager->Simulate(kStep);
    ASSERT_EQ(Game::CollisionKeeper::s_Records.size(), 2u);
    EXPECT_NE(Game::CollisionKeeper::s_Records[0].receiver, Game::CollisionKeeper::s_Records[1].receiver);
    TessalyEngine::Collision& a = *Game::CollisionKeeper::s_Records[0].collision.Get();
    TessalyEngine::Collision& b = *Game::CollisionKeeper::s_Records[1].collision.Get();
    EXPECT_EQ(Text(a.impulse), Text(b.impulse));
    EXPECT_GT(std::fabs(a.impulse.y), 0.0f);
    EXPECT_EQ(Text(a.relativeVelocity), Text(Negated(b.relativeVelocity)));
    ASSERT_NE(a.contacts.Get(), nullptr);
    ASSERT_NE(b.contacts.Get(), nullptr);
    ASSERT_GT(a.contacts.Get()->Length(), 0);
    ASSERT_EQ(a.contacts.Get()->Length(), b.contacts.Get()->Length());
    for (int32_t i = 0; i < a.contacts.Get()->Length(); ++i)
    {
        const TessalyEngine::ContactPoint& p = a.contacts.Get()->Data()[i];
        const TessalyEngine::ContactPoint& q = b.contacts.Get()->Data()[i];
        EXPECT_EQ(Text(p.normal), Text(Negated(q.normal))) << i;
        EXPECT_EQ(p.thisColliderInstanceID, q.otherColliderInstanceID) << i;
        EXPECT_EQ(p.otherColliderInstanceID, q.thisColliderInstanceID) << i;
        EXPECT_NE(p.thisColliderInstanceID, p.otherColliderInstanceID) << i;
    }
}

TEST_F(PhysicsApi, AnUnboundedRaycast2DCastsOneHundredThousandAndGivesFractionsOfThat)
{
    NewBox2D("Near", Vector3(10, 0, 0));
    NewBox2D("Beyond", Vector3(100002, 5, 0));
    ASSERT_NE(Physics2DInterfaceInstance(), nullptr);
    const TessalyEngine::RaycastHit2D near = TessalyEngine::Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0));
    ASSERT_NE(near.GetCollider(), nullptr);
    EXPECT_FLOAT_EQ(near.distance, 9.5f);
    // The fraction of the 100,000 cast, scaled back to the distance.
    EXPECT_NEAR(near.fraction, 9.5f, 1e-3f);
    const TessalyEngine::RaycastHit2D beyond = TessalyEngine::Physics2D::Raycast(Vector2(0, 5), Vector2(1, 0));
    EXPECT_EQ(beyond.GetCollider(), nullptr);
}
} // namespace
