#include <gtest/gtest.h>

#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Joints/b2RevoluteJoint.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

using namespace physics2dtests;

namespace
{
// Tries every structure change from inside the step's first contact report.
class MeddlingListener : public b2ContactListener
{
public:
    void ContactBegan(b2Contact*) override
    {
        if (tried)
            return;
        tried = true;
        b2RigidBodyDef bodyDef;
        bodyDef.kind = b2BodyKind::Dynamic;
        createdBody = world->CreateBody(bodyDef);
        b2ShapeInstanceDef instanceDef;
        instanceDef.shape = &circle;
        createdInstance = victim->AttachShapeInstance(instanceDef, true);
        b2RevoluteJointDef jointDef;
        jointDef.bodyA = victim;
        jointDef.bodyB = other;
        createdJoint = world->CreateJoint(&jointDef);
        victim->DetachShapeInstance(victim->shapeInstances, true);
        victim->ChangeBodyKind(b2BodyKind::Static);
        victim->PlaceBody({50.0f, 50.0f}, 1.0f);
        world->DestroyJoint(joint);
        world->DestroyBody(victim);
    }

    b2PhysicsWorld* world = nullptr;
    b2RigidBody* victim = nullptr;
    b2RigidBody* other = nullptr;
    b2Joint* joint = nullptr;
    b2CircleShape circle{{0.0f, 0.0f}, 0.5f};
    bool tried = false;
    b2RigidBody* createdBody = reinterpret_cast<b2RigidBody*>(1);
    b2ShapeInstance* createdInstance = reinterpret_cast<b2ShapeInstance*>(1);
    b2Joint* createdJoint = reinterpret_cast<b2Joint*>(1);
};

int ContactCountOf(const b2RigidBody* body)
{
    int count = 0;
    for (const b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
        count++;
    return count;
}
} // namespace

TEST(b2PhysicsWorld, ContactCallbacksDuringTheStepCannotChangeTheWorld)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* victim = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    b2RigidBody* other = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.9f, 0.0f}, box);
    b2RigidBody* anchor = MakeBody(*world, b2BodyKind::Static, {5.0f, 0.0f});
    b2RevoluteJointDef jointDef;
    jointDef.bodyA = anchor;
    jointDef.bodyB = victim;
    jointDef.localAnchorA = {-5.0f, 0.0f};
    jointDef.collideConnected = true;
    b2Joint* joint = world->CreateJoint(&jointDef);

    MeddlingListener listener;
    listener.world = world.get();
    listener.victim = victim;
    listener.other = other;
    listener.joint = joint;
    world->SetContactListener(&listener);
    world->StepSimulation(8, 3, 1.0f / 60.0f);

    ASSERT_TRUE(listener.tried);
    EXPECT_EQ(listener.createdBody, nullptr);
    EXPECT_EQ(listener.createdInstance, nullptr);
    EXPECT_EQ(listener.createdJoint, nullptr);
    EXPECT_EQ(world->bodyCount, 3);
    EXPECT_EQ(world->jointCount, 1);
    EXPECT_EQ(victim->shapeInstanceCount, 1);
    EXPECT_EQ(victim->kind, b2BodyKind::Dynamic);
    EXPECT_LT(victim->transform.position.x, 1.0f);
    EXPECT_EQ(victim->sweep.a0, 0.0f);
    EXPECT_FALSE(world->IsLocked());
    // The world goes on stepping and tears down whole (the sanitizer run checks the memory).
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    world->SetContactListener(nullptr);
}

TEST(b2PhysicsWorld, ADynamicBodyMadeStaticSleepsStillAndFindsItsContactsAgainNextStep)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* body = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    b2RigidBody* neighbour = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.9f, 0.0f}, box);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    ASSERT_EQ(ContactCountOf(body), 1);
    body->linearVelocity = {3.0f, 1.0f};
    body->angularVelocity = 2.0f;

    body->ChangeBodyKind(b2BodyKind::Static);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->linearVelocity, b2Vector2(0.0f, 0.0f));
    EXPECT_EQ(body->angularVelocity, 0.0f);
    EXPECT_EQ(body->inverseMass, 0.0f);
    EXPECT_EQ(body->contactLinks, nullptr);
    EXPECT_EQ(world->contactManager.contactCount, 0);

    world->StepSimulation(8, 3, 1.0f / 60.0f);
    EXPECT_EQ(ContactCountOf(body), 1);
    EXPECT_EQ(ContactCountOf(neighbour), 1);
}

TEST(b2PhysicsWorld, AutoMassIsClampedAndWrittenBackToTheComponent)
{
    struct Case
    {
        float shapeMass;
        float expected;
    };
    // A unit box: its mass is its density.
    const Case cases[] = {{0.00001f, 0.0001f}, {5000000.0f, 1000000.0f}, {3.0f, 3.0f}};
    for (const Case& c : cases)
    {
        auto world = MakeWorld();
        FakeMassOwner owner;
        owner.useAutoMass = true;
        b2RigidBodyDef def;
        def.kind = b2BodyKind::Dynamic;
        def.massOwner = &owner;
        b2RigidBody* body = world->CreateBody(def);
        Attach(body, MakeBox(0.5f, 0.5f), c.shapeMass);
        EXPECT_FLOAT_EQ(body->mass, c.expected) << c.shapeMass;
        EXPECT_FLOAT_EQ(owner.mass, c.expected) << c.shapeMass;
        EXPECT_FLOAT_EQ(body->inverseMass, 1.0f / c.expected);
        EXPECT_GT(owner.rebuilds, 0);
    }
}

TEST(b2PhysicsWorld, MassFollowsTheComponentSettings)
{
    auto world = MakeWorld();
    FakeMassOwner owner;
    owner.mass = 4.0f;
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.massOwner = &owner;
    b2RigidBody* body = world->CreateBody(def);
    // A 2 x 1 box of density 1: mass 2, inertia about its centre 2 (4 + 1) / 12.
    Attach(body, MakeBox(1.0f, 0.5f, {1.0f, 0.0f}), 1.0f);
    EXPECT_FLOAT_EQ(body->mass, 4.0f);
    EXPECT_NEAR(body->rotationalInertia, (10.0f / 12.0f) * (4.0f / 2.0f), 1e-5f);
    EXPECT_NEAR(body->sweep.localCentre.x, 1.0f, 1e-6f);

    owner.hasExplicitInertia = true;
    owner.explicitInertia = 7.0f;
    owner.hasExplicitCentre = true;
    owner.explicitCentre = {0.0f, 0.25f};
    body->RecomputeMassData();
    EXPECT_FLOAT_EQ(body->rotationalInertia, 7.0f);
    EXPECT_FLOAT_EQ(body->inverseInertia, 1.0f / 7.0f);
    EXPECT_EQ(body->sweep.localCentre, b2Vector2(0.0f, 0.25f));
}

TEST(b2PhysicsWorld, ABodyOfSensorsOnlyGetsUnitMassAndInertia)
{
    auto world = MakeWorld();
    b2RigidBody* body = MakeBody(*world, b2BodyKind::Dynamic, {0.0f, 0.0f});
    Attach(body, MakeBox(2.0f, 2.0f), 5.0f, true);
    body->RecomputeMassData();
    EXPECT_EQ(body->mass, 1.0f);
    EXPECT_EQ(body->inverseMass, 1.0f);
    EXPECT_EQ(body->rotationalInertia, 1.0f);
    EXPECT_EQ(body->sweep.localCentre, b2Vector2(0.0f, 0.0f));
}

TEST(b2PhysicsWorld, LockingRotationZeroesInertiaAndSpin)
{
    auto world = MakeWorld();
    b2RigidBody* body = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, MakeBox(0.5f, 0.5f));
    ASSERT_GT(body->inverseInertia, 0.0f);
    body->angularVelocity = 3.0f;
    body->SetRotationLocked(true);
    EXPECT_EQ(body->rotationalInertia, 0.0f);
    EXPECT_EQ(body->inverseInertia, 0.0f);
    EXPECT_EQ(body->angularVelocity, 0.0f);
    EXPECT_FLOAT_EQ(body->mass, 1.0f);
    body->SetRotationLocked(false);
    EXPECT_GT(body->inverseInertia, 0.0f);
}

TEST(b2PhysicsWorld, TwoStaticBodiesNeverTouchTwoKinematicOnesDo)
{
    struct Case
    {
        b2BodyKind kind;
        int contacts;
    };
    const Case cases[] = {{b2BodyKind::Static, 0}, {b2BodyKind::Kinematic, 1}, {b2BodyKind::Dynamic, 1}};
    for (const Case& c : cases)
    {
        auto world = MakeWorld({0.0f, 0.0f});
        const b2PolygonShape box = MakeBox(0.5f, 0.5f);
        MakeBodyWith(*world, c.kind, {0.0f, 0.0f}, box);
        MakeBodyWith(*world, c.kind, {0.5f, 0.0f}, box);
        world->StepSimulation(8, 3, 1.0f / 60.0f);
        EXPECT_EQ(world->contactManager.contactCount, c.contacts) << static_cast<int>(c.kind);
    }
}

TEST(b2PhysicsWorld, APlacedBodyHasNoMotionToCollideOver)
{
    auto world = MakeWorld();
    b2RigidBody* body = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, MakeBox(0.5f, 0.5f, {0.25f, 0.0f}));
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    body->PlaceBody({10.0f, 3.0f}, 0.5f);
    EXPECT_EQ(body->sweep.c0, body->sweep.c);
    EXPECT_EQ(body->sweep.a0, body->sweep.a);
    EXPECT_EQ(body->sweep.a, 0.5f);
    const b2Vector2 expectedCentre = b2Apply(body->transform, body->sweep.localCentre);
    EXPECT_EQ(body->sweep.c, expectedCentre);
    const b2Aabb& fat = world->contactManager.broadPhase.GetFatBox(body->shapeInstances->proxies[0].proxyId);
    EXPECT_TRUE(b2Contains(fat, body->shapeInstances->proxies[0].box));
    EXPECT_GT(fat.lower.x, 9.0f);
}

TEST(b2PhysicsWorld, AJointOfAnUnknownKindIsNotCreated)
{
    auto world = MakeWorld();
    b2RigidBody* a = MakeBody(*world, b2BodyKind::Static, {0.0f, 0.0f});
    b2RigidBody* b = MakeBody(*world, b2BodyKind::Dynamic, {1.0f, 0.0f});
    for (int kind : {0, 12, -1})
    {
        b2RevoluteJointDef def;
        def.kind = static_cast<b2JointKind>(kind);
        def.bodyA = a;
        def.bodyB = b;
        EXPECT_EQ(world->CreateJoint(&def), nullptr) << kind;
    }
    EXPECT_EQ(world->jointCount, 0);
    EXPECT_EQ(world->jointList, nullptr);
    EXPECT_EQ(a->jointLinks, nullptr);
    EXPECT_EQ(b->jointLinks, nullptr);
}

TEST(b2PhysicsWorld, AJointThatKeepsItsBodiesApartFiltersTheirContactsAndItsDestructionLetsThemBack)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    b2RigidBody* b = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.9f, 0.0f}, box);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    ASSERT_EQ(world->contactManager.contactCount, 1);

    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = {0.45f, 0.0f};
    def.localAnchorB = {-0.45f, 0.0f};
    b2Joint* joint = world->CreateJoint(&def);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(a->jointLinks->other, b);
    EXPECT_EQ(b->jointLinks->other, a);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    EXPECT_EQ(world->contactManager.contactCount, 0);

    world->DestroyJoint(joint);
    EXPECT_EQ(world->jointCount, 0);
    EXPECT_EQ(a->jointLinks, nullptr);
    a->PlaceBody({0.3f, 0.0f}, 0.0f);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    EXPECT_EQ(world->contactManager.contactCount, 1);
}

TEST(b2PhysicsWorld, DetachingAnInstanceRemovesItsProxiesAndContacts)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    b2ShapeInstance* far = Attach(a, b2CircleShape({20.0f, 0.0f}, 0.5f));
    MakeBodyWith(*world, b2BodyKind::Dynamic, {0.9f, 0.0f}, box);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    ASSERT_EQ(world->contactManager.contactCount, 1);
    const int proxies = world->contactManager.broadPhase.GetProxyCount();

    a->DetachShapeInstance(a->shapeInstances->next, true);
    EXPECT_EQ(world->contactManager.contactCount, 0);
    EXPECT_EQ(world->contactManager.broadPhase.GetProxyCount(), proxies - 1);
    EXPECT_EQ(a->shapeInstances, far);
    EXPECT_EQ(a->shapeInstanceCount, 1);

    a->SetBodyActive(false);
    EXPECT_EQ(far->proxyCount, 0);
    EXPECT_EQ(world->contactManager.broadPhase.GetProxyCount(), proxies - 2);
    a->SetBodyActive(true);
    EXPECT_EQ(far->proxyCount, 1);
}
