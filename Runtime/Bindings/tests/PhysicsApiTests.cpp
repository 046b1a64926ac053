#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/Collision.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/Physics2DBindings.h"
#include "Runtime/Bindings/PhysicsBindings.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Bindings/tests/support/FakePhysics.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedCollision.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Collision.h"
#include "managed/engine/Collision2D.h"
#include "managed/engine/Physics.h"
#include "managed/engine/Physics2D.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Rigidbody2D.h"
#include "managed/engine/Transform.h"

namespace
{
using TessalyEngine::Physics;
using TessalyEngine::Physics2D;
using Hit = TessalyEngine::RaycastHit;
using Hit2D = TessalyEngine::RaycastHit2D;
using ManagedRay = TessalyEngine::Ray;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

const Vector3 kOrigin(0.0f, 0.0f, 0.0f);
const Vector3 kForward(0.0f, 0.0f, 1.0f);

// Game objects with stand-in physics components, the fakes registered as the physics modules.
class PhysicsApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        SetRaycastInterface(&m_Physics);
        SetPhysicsInterfaceInstance(&m_Physics);
        SetPhysics2DInterface(&m_Physics2D);
    }
    void TearDown() override
    {
        SetRaycastInterface(nullptr);
        SetPhysicsInterfaceInstance(nullptr);
        SetPhysics2DInterface(nullptr);
        for (GameObject* object : m_Objects)
            DestroyObjectChecked(object, false);
        EngineApiTest::TearDown();
    }

    template <class T> T& Add(const char* name, const char* component, uint32_t layer = 0)
    {
        GameObject* object = CreateGameObjectWithComponents(name, "Transform", component, nullptr);
        object->SetLayer(layer);
        m_Objects.push_back(object);
        return static_cast<T&>(object->GetComponentAtIndex(1));
    }
    StandInSphereCollider& Sphere(const char* name, float z, uint32_t layer = 0)
    {
        auto& collider = Add<StandInSphereCollider>(name, "SphereCollider", layer);
        m_Physics.spheres.push_back({Vector3f(0.0f, 0.0f, z), 1.0f, &collider});
        return collider;
    }
    StandInBoxCollider2D& Circle(const char* name, float x, uint32_t layer = 0)
    {
        auto& collider = Add<StandInBoxCollider2D>(name, "BoxCollider2D", layer);
        m_Physics2D.circles.push_back({Vector2f(x, 0.0f), 1.0f, &collider});
        return collider;
    }
    template <class T = pravix::Object> T* Managed(Object& native)
    {
        return static_cast<T*>(GetOrCreateManagedWrapper(&native));
    }

    FakeRaycast m_Physics;
    FakePhysics2D m_Physics2D;
    std::vector<GameObject*> m_Objects;
};
} // namespace

TEST_F(PhysicsApi, ADegenerateDirectionAsksNothingAndGivesNoHit)
{
    Sphere("Ball", 10.0f);
    Hit hit;
    hit.m_Collider = Managed<TessalyEngine::Collider>(Sphere("Other", 20.0f));
    for (const Vector3 direction : {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1e-5f)})
    {
        SCOPED_TRACE(direction.z);
        EXPECT_FALSE(Physics::Raycast(kOrigin, direction));
        EXPECT_FALSE(Physics::Raycast(kOrigin, direction, hit));
        EXPECT_EQ(hit.GetCollider(), nullptr);
        pravix::Array<Hit>* all = Physics::RaycastAll(kOrigin, direction);
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->Length(), 0);
    }
    EXPECT_EQ(m_Physics.queries, 0);
}

TEST_F(PhysicsApi, ALongDirectionHitsAsItsUnitRayWithDistancesAlongIt)
{
    StandInSphereCollider& ball = Sphere("Ball", 10.0f);
    auto& crate = Add<StandInBoxCollider>("Crate", "BoxCollider");
    m_Physics.boxes.push_back({Vector3f(0.0f, 0.0f, 20.0f), Vector3f(0.5f, 0.5f, 0.5f), &crate});
    const Vector3 longDirection(0.0f, 0.0f, 5.0f);

    Hit hit;
    ASSERT_TRUE(Physics::Raycast(kOrigin, longDirection, hit));
    EXPECT_FLOAT_EQ(hit.GetDistance(), 9.0f);
    EXPECT_FLOAT_EQ(hit.GetPoint().z, 9.0f);
    EXPECT_FLOAT_EQ(hit.GetNormal().z, -1.0f);
    EXPECT_EQ(hit.faceIndex, -1);
    EXPECT_EQ(hit.GetCollider(), Managed(ball));
    EXPECT_FLOAT_EQ(m_Physics.lastRay.direction.z, 1.0f);
    EXPECT_TRUE(Physics::Raycast(ManagedRay(kOrigin, longDirection)));

    pravix::Array<Hit>* all = Physics::RaycastAll(kOrigin, longDirection);
    ASSERT_EQ(all->Length(), 2);
    EXPECT_EQ(all->Data()[0].GetCollider(), Managed(ball));
    EXPECT_FLOAT_EQ(all->Data()[0].GetDistance(), 9.0f);
    EXPECT_EQ(all->Data()[1].GetCollider(), Managed(crate));
    EXPECT_FLOAT_EQ(all->Data()[1].GetDistance(), 19.5f);
    EXPECT_EQ(Physics::RaycastAll(ManagedRay(kOrigin, longDirection), 15.0f)->Length(), 1);

    // The trigger interaction travels unchanged.
    Physics::Raycast(kOrigin, kForward, 100.0f, -1, TessalyEngine::kQueryTriggerInteractionCollide);
    EXPECT_EQ(m_Physics.lastTriggerInteraction, 2);
}

// The caller's array takes the hits from its first element, as many as it holds; the count is of all of
// them, and nothing managed is allocated.
TEST_F(PhysicsApi, AllHitsIntoAnArrayFillWhatFitsAndCountEveryHit)
{
    StandInSphereCollider& ball = Sphere("Ball", 10.0f);
    StandInSphereCollider& far = Sphere("Far", 20.0f);
    auto* one = pravix::Array<Hit>::New(1);
    auto* three = pravix::Array<Hit>::New(3);
    three->Data()[2].distance = 42.0f;
    auto* numbers = pravix::Array<float>::New(16);
    const ManagedRay forward(kOrigin, kForward);
    // The colliders' managed objects exist before, as they do after a first cast.
    Managed(ball);
    Managed(far);

    const uint64_t before = pravix::ThreadAllocationCount();
    EXPECT_EQ(Physics::RaycastAllInto(forward, one), 2);
    EXPECT_EQ(Physics::RaycastAllInto(forward, three), 2);
    EXPECT_EQ(Physics::RaycastAllInto(forward, nullptr), 2);
    EXPECT_EQ(Physics::RaycastAllInto(forward, reinterpret_cast<pravix::Array<Hit>*>(numbers)), 2);
    EXPECT_EQ(Physics::RaycastAllInto(ManagedRay(kOrigin, kForward), three, 15.0f), 1);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);

    EXPECT_EQ(one->Data()[0].GetCollider(), Managed(ball));
    EXPECT_FLOAT_EQ(one->Data()[0].GetDistance(), 9.0f);
    EXPECT_EQ(three->Data()[1].GetCollider(), Managed(far));
    EXPECT_FLOAT_EQ(three->Data()[1].GetDistance(), 19.0f);
    EXPECT_EQ(three->Data()[2].distance, 42.0f);
    for (int32_t i = 0; i < numbers->Length(); i++)
        EXPECT_EQ(numbers->Data()[i], 0.0f) << i;

    const int queries = m_Physics.queries;
    EXPECT_EQ(Physics::RaycastAllInto(ManagedRay(kOrigin, Vector3(0.0f, 0.0f, 0.0f)), three), 0);
    EXPECT_EQ(m_Physics.queries, queries);
}

TEST_F(PhysicsApi, OmittedMasksSkipTheIgnoreRaycastLayerAndNothingElse)
{
    Sphere("Ignored", 5.0f, 2);
    StandInSphereCollider& far = Sphere("Far", 10.0f, 31);
    Hit hit;
    ASSERT_TRUE(Physics::Raycast(ManagedRay(kOrigin, kForward), hit));
    EXPECT_EQ(hit.GetCollider(), Managed(far));
    EXPECT_EQ(m_Physics.lastMask, -5);
    pravix::Array<Hit>* all = Physics::RaycastAll(kOrigin, kForward);
    ASSERT_EQ(all->Length(), 1);
    EXPECT_EQ(all->Data()[0].GetCollider(), Managed(far));
    // An explicit mask reaches layer 2.
    EXPECT_EQ(Physics::RaycastAll(kOrigin, kForward, 100.0f, 1 << 2)->Length(), 1);

    Circle("Ignored2D", 0.0f, 2);
    StandInBoxCollider2D& flat = Circle("Flat", 3.0f, 31);
    Hit2D hit2D = Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2(1.0f, 0.0f));
    EXPECT_EQ(hit2D.GetCollider(), Managed(flat));
    EXPECT_FLOAT_EQ(hit2D.distance, 7.0f);
    EXPECT_EQ(m_Physics2D.lastMask, -5);
}

TEST_F(PhysicsApi, AMissKeepsTheCallersFieldsButTheCollider)
{
    StandInSphereCollider& elsewhere = Sphere("Elsewhere", -10.0f);
    Hit hit;
    hit.point = Vector3(1.0f, 2.0f, 3.0f);
    hit.distance = 7.0f;
    hit.faceIndex = 4;
    hit.m_Collider = Managed<TessalyEngine::Collider>(elsewhere);
    EXPECT_FALSE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_EQ(hit.GetPoint().y, 2.0f);
    EXPECT_EQ(hit.GetDistance(), 7.0f);
    EXPECT_EQ(hit.faceIndex, 4);
    EXPECT_EQ(hit.GetCollider(), nullptr);

    // The 2D record a caller passes stays whole without exactly one hit; the value form starts zeroed.
    StandInBoxCollider2D& flat = Circle("Flat", 0.0f);
    Hit2D record;
    record.fraction = 0.5f;
    record.m_Collider = Managed<TessalyEngine::Collider2D>(flat);
    Physics2D::Internal_Raycast(Vector2(0.0f, 5.0f), Vector2(1.0f, 0.0f), 10.0f, -1, -1.0f, 1.0f, record);
    EXPECT_EQ(record.GetFraction(), 0.5f);
    EXPECT_EQ(record.GetCollider(), Managed(flat));
    const Hit2D missed = Physics2D::Raycast(Vector2(0.0f, 5.0f), Vector2(1.0f, 0.0f));
    EXPECT_EQ(missed.GetCollider(), nullptr);
    EXPECT_EQ(missed.GetPoint().x, 0.0f);
    EXPECT_EQ(missed.distance, 0.0f);
    // Outside the depth range nothing is hit.
    EXPECT_EQ(Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2(1.0f, 0.0f), 10.0f, -1, 1.0f, 2.0f).GetCollider(),
              nullptr);
}

TEST_F(PhysicsApi, ArrayFormsAreNeverNull)
{
    const auto expectEmpty = [](pravix::Object* array, pravix::Class* elementClass)
    {
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(static_cast<pravix::ArrayBase*>(array)->Length(), 0);
        EXPECT_EQ(array->GetClass(), elementClass->ArrayClass(1));
    };
    const ManagedRay down(Vector3(0.0f, 0.0f, -10.0f), kForward);
    for (bool withModules : {true, false})
    {
        SCOPED_TRACE(withModules ? "nothing on the ray" : "no physics modules");
        if (!withModules)
        {
            SetPhysicsInterfaceInstance(nullptr);
            SetPhysics2DInterface(nullptr);
        }
        expectEmpty(Physics::RaycastAll(kOrigin, kForward), Hit::StaticClass());
        expectEmpty(Physics2D::GetRayIntersectionAll(down), Hit2D::StaticClass());
        expectEmpty(Physics2D::OverlapPointAll(Vector2(0.0f, 0.0f), -1), TessalyEngine::Collider2D::StaticClass());
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f), -1), nullptr);
    }
}

TEST_F(PhysicsApi, TwoDimensionalQueriesGiveTheCollidersAtTheRayAndPoint)
{
    StandInBoxCollider2D& low = Circle("Low", 0.0f);
    StandInBoxCollider2D& high = Circle("High", 0.5f);
    Circle("Away", 10.0f);

    pravix::Array<Hit2D>* crossed = Physics2D::GetRayIntersectionAll(ManagedRay(Vector3(0.2f, 0.0f, -10.0f), kForward));
    ASSERT_EQ(crossed->Length(), 2);
    EXPECT_EQ(crossed->Data()[0].GetCollider(), Managed(low));
    EXPECT_EQ(crossed->Data()[1].GetCollider(), Managed(high));
    EXPECT_FLOAT_EQ(crossed->Data()[1].GetPoint().x, 0.2f);

    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.2f, 0.0f), -1), Managed(low));
    pravix::Array<pravix::Ref<TessalyEngine::Collider2D>>* at = Physics2D::OverlapPointAll(Vector2(0.2f, 0.0f), -1);
    ASSERT_EQ(at->Length(), 2);
    EXPECT_EQ(at->Data()[1].Get(), Managed(high));
}

TEST_F(PhysicsApi, SingleHitQueriesAllocateNothing)
{
    Sphere("Ball", 10.0f);
    Circle("Flat", 0.0f);
    Hit hit;
    // The wrappers exist from the first calls on.
    ASSERT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    ASSERT_NE(Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2(1.0f, 0.0f)).GetCollider(), nullptr);
    ASSERT_NE(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f), -1), nullptr);

    const uint64_t before = pravix::ThreadAllocationCount();
    EXPECT_TRUE(Physics::Raycast(kOrigin, kForward, hit));
    EXPECT_TRUE(Physics::Raycast(ManagedRay(kOrigin, kForward)));
    EXPECT_FALSE(Physics::Raycast(kOrigin, Vector3(0.0f, 0.0f, -1.0f), hit));
    EXPECT_NE(Physics2D::Raycast(Vector2(-5.0f, 0.0f), Vector2(1.0f, 0.0f)).GetCollider(), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint(Vector2(0.0f, 0.0f), -1), nullptr);
    EXPECT_EQ(pravix::ThreadAllocationCount(), before);
}

// While the wrapper of a hit's collider is made, no element of the array holds a native collider
// pointer: each element is written whole once its managed collider exists.
TEST_F(PhysicsApi, HitArraysHoldNoNativeColliderWhileWrappersAreMade)
{
    StandInSphereCollider& first = Sphere("First", 10.0f);
    StandInSphereCollider& second = Sphere("Second", 20.0f);
    ::RaycastHit hits[2] = {};
    hits[0].collider = &first;
    hits[0].distance = 9.0f;
    hits[1].collider = &second;
    hits[1].distance = 19.0f;
    hits[1].faceIndex = 3;
    auto* array = pravix::Array<Hit>::New(2);
    std::vector<std::string> seen;
    const auto check = [&]
    {
        for (int32_t i = 0; i < array->Length(); i++)
        {
            void* slot = array->Data()[i].GetCollider();
            if (slot == &first || slot == &second)
                seen.push_back("native pointer in element " + std::to_string(i));
        }
    };
    first.onWrapped = check;
    second.onWrapped = check;
    WriteManagedRaycastHits(array, hits, 2);
    EXPECT_TRUE(seen.empty()) << seen[0];
    EXPECT_EQ(array->Data()[0].GetCollider(), Managed(first));
    EXPECT_EQ(array->Data()[1].GetCollider(), Managed(second));
    EXPECT_EQ(array->Data()[1].faceIndex, 3);
    EXPECT_FLOAT_EQ(array->Data()[1].GetDistance(), 19.0f);

    StandInBoxCollider2D& flat = Circle("Flat", 0.0f);
    ::RaycastHit2D hits2D[1] = {};
    hits2D[0].collider = &flat;
    hits2D[0].fraction = 0.25f;
    auto* array2D = pravix::Array<Hit2D>::New(1);
    flat.onWrapped = [&]
    {
        if (static_cast<void*>(array2D->Data()[0].GetCollider()) == &flat)
            seen.push_back("native pointer in the 2D element");
    };
    WriteManagedRaycastHits2D(array2D, hits2D, 1);
    EXPECT_TRUE(seen.empty()) << seen[0];
    EXPECT_EQ(array2D->Data()[0].GetCollider(), Managed(flat));
    EXPECT_EQ(array2D->Data()[0].GetFraction(), 0.25f);
}

TEST_F(PhysicsApi, ComponentMembersReachThePhysicsModules)
{
    auto* body = Managed<TessalyEngine::Rigidbody>(Add<StandInRigidbody>("Body", "Rigidbody"));
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    body->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    body->MovePosition(Vector3(4.0f, 5.0f, 6.0f));
    body->MoveRotation(TessalyEngine::Quaternion(0.0f, 0.0f, 0.6f, 0.8f));

    auto& crateCollider = Add<StandInBoxCollider>("Crate", "BoxCollider");
    auto* crate = Managed<TessalyEngine::BoxCollider>(crateCollider);
    EXPECT_TRUE(crate->GetEnabled());
    crate->SetEnabled(false);
    EXPECT_FALSE(crate->GetEnabled());
    EXPECT_EQ(crate->GetAttachedRigidbody(), nullptr);
    crateCollider.attachedRigidbody = ManagedObjectGetNative(body);
    EXPECT_EQ(crate->GetAttachedRigidbody(), body);
    crate->SetIsTrigger(true);
    crate->SetCenter(Vector3(0.5f, 0.0f, -0.5f));
    EXPECT_EQ(crate->GetCenter().z, -0.5f);
    crate->SetSize(Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m_Physics.calls,
              (std::vector<std::string>{"SetUseGravity Body 0", "SetIsKinematic Body 1", "SetPosition Body 1 2 3",
                                        "MovePosition Body 4 5 6", "MoveRotation Body 0 0 0.6 0.8",
                                        "SetIsTrigger Crate 1", "SetSize Crate 2 3 4"}));

    auto* body2D = Managed<TessalyEngine::Rigidbody2D>(Add<StandInRigidbody2D>("Body2D", "Rigidbody2D"));
    body2D->SetKinematic(true);
    body2D->SetKinematic(false);
    body2D->SetBodyType(static_cast<TessalyEngine::RigidbodyType2D>(2));
    auto* box2D = Managed<TessalyEngine::BoxCollider2D>(Add<StandInBoxCollider2D>("Box2D", "BoxCollider2D"));
    box2D->SetIsTrigger(false);
    box2D->SetOffset(Vector2(0.5f, -1.0f));
    box2D->SetSize(Vector2(3.0f, 4.0f));
    EXPECT_EQ(m_Physics2D.calls,
              (std::vector<std::string>{"SetBodyType Body2D 1", "SetBodyType Body2D 0", "SetBodyType Body2D 2",
                                        "SetIsTrigger Box2D 0", "SetOffset Box2D 0.5 -1", "SetSize Box2D 3 4"}));

    // A destroyed component raises before the module hears of it.
    DestroyObjectChecked(&crateCollider, false);
    EXPECT_EQ(ManagedOutcome([&] { return std::to_string(crate->GetEnabled()); }), "NullReferenceException: ");
    EXPECT_EQ(ManagedOutcome([&] { return crate->SetSize(Vector3(1.0f, 1.0f, 1.0f)), std::string("set"); }),
              "NullReferenceException: ");
    EXPECT_EQ(m_Physics.calls.size(), 7u);
}

TEST_F(PhysicsApi, CollisionRecordsNameTheBodyWhileItLivesAndElseTheCollider)
{
    auto& bodyObject = Add<StandInRigidbody>("Body", "Rigidbody");
    auto* body = Managed<TessalyEngine::Rigidbody>(bodyObject);
    auto* crate = Managed<TessalyEngine::Collider>(Add<StandInBoxCollider>("Crate", "BoxCollider"));
    auto* body2D = Managed<TessalyEngine::Rigidbody2D>(Add<StandInRigidbody2D>("Body2D", "Rigidbody2D"));
    auto* flat = Managed<TessalyEngine::Collider2D>(Add<StandInBoxCollider2D>("Flat", "BoxCollider2D"));

    auto* collision = pravix::NewObject<TessalyEngine::Collision>();
    collision->m_Rigidbody = body;
    collision->collider = crate;
    collision->contacts = pravix::Array<TessalyEngine::ContactPoint>::New(2);
    auto* collision2D = pravix::NewObject<TessalyEngine::Collision2D>();
    collision2D->m_Rigidbody = body2D;
    collision2D->collider = flat;
    EXPECT_EQ(collision->GetTransform(), body->GetTransform());
    EXPECT_EQ(collision->GetGameObject(), body->GetGameObject());
    EXPECT_EQ(collision->GetContacts(), collision->contacts.Get()) << "the array as stored";
    EXPECT_EQ(collision2D->GetGameObject(), body2D->GetGameObject());

    // A destroyed body counts as none.
    DestroyObjectChecked(&bodyObject, false);
    EXPECT_EQ(collision->GetTransform(), crate->GetTransform());
    EXPECT_EQ(collision->GetGameObject(), crate->GetGameObject());
    collision2D->m_Rigidbody = nullptr;
    EXPECT_EQ(collision2D->GetTransform(), flat->GetTransform());

    collision->collider = nullptr;
    EXPECT_EQ(ManagedOutcome([&] { return std::to_string(collision->GetTransform() != nullptr); }),
              "NullReferenceException: Object reference not set to an instance of an object.");
}

namespace
{
// Side A's body moves at (3, 0, 0) and side B's at (2, 0, 0); the contact's normal points at A.
class ManagedCollisionApi : public PhysicsApi
{
protected:
    TessalyEngine::Collision* Side(bool flipped)
    {
        m_Record.flipped = flipped;
        return reinterpret_cast<TessalyEngine::Collision*>(CreateManagedCollision(m_Record));
    }
    void SetUp() override
    {
        PhysicsApi::SetUp();
        m_Record.colliderA = &Sphere("A", 0.0f);
        m_Record.colliderB = &Sphere("B", 1.0f);
        m_Record.rigidbodyA = &Add<StandInRigidbody>("BodyA", "Rigidbody");
        m_Record.relativeVelocity = Vector3f(1.0f, 0.0f, 0.0f);
        m_Record.impulse = Vector3f(0.0f, 2.0f, 0.0f);
        m_Record.contacts.push_back(
            {m_Record.colliderA, m_Record.colliderB, Vector3f(0.5f, 0.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f), -0.1f});
    }
    Collision m_Record;
};

TEST_F(ManagedCollisionApi, EachSideReadsTheOtherSideAndItsOwnRelativeVelocityAndContacts)
{
    TessalyEngine::Collision* b = Side(true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRelativeVelocity().x, 1.0f);
    EXPECT_EQ(b->GetImpulse().y, 2.0f);
    EXPECT_EQ(b->GetCollider(), GetOrCreateManagedWrapper(m_Record.colliderA));
    EXPECT_EQ(b->GetRigidbody(), GetOrCreateManagedWrapper(m_Record.rigidbodyA));
    ASSERT_EQ(b->GetContacts()->Length(), 1);
    const TessalyEngine::ContactPoint& seenByB = (*b->GetContacts())[0];
    EXPECT_EQ(seenByB.normal.x, 1.0f);
    EXPECT_EQ(seenByB.thisColliderInstanceID, m_Record.colliderB->GetInstanceID());
    EXPECT_EQ(seenByB.otherColliderInstanceID, m_Record.colliderA->GetInstanceID());
    EXPECT_FLOAT_EQ(seenByB.separation, -0.1f);

    TessalyEngine::Collision* a = Side(false);
    EXPECT_EQ(a->GetRelativeVelocity().x, -1.0f);
    EXPECT_EQ(a->GetImpulse().y, 2.0f);
    EXPECT_EQ(a->GetCollider(), GetOrCreateManagedWrapper(m_Record.colliderB));
    EXPECT_EQ(a->GetRigidbody(), nullptr);
    const TessalyEngine::ContactPoint& seenByA = (*a->GetContacts())[0];
    EXPECT_EQ(seenByA.normal.x, -1.0f);
    EXPECT_EQ(seenByA.thisColliderInstanceID, m_Record.colliderA->GetInstanceID());
}
} // namespace
