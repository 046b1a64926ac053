#include <gtest/gtest.h>

#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/tests/b2WorldTestSupport.h"

using namespace physics2dtests;

namespace
{
class CountingListener : public b2ContactListener
{
public:
    void ContactBegan(b2Contact*) override { began++; }
    void ContactEnded(b2Contact*) override { ended++; }

    int began = 0;
    int ended = 0;
};

b2RigidBody* MakeSleepingBody(b2PhysicsWorld& world, b2Vector2 position, const b2Shape& shape)
{
    b2RigidBodyDef def;
    def.kind = b2BodyKind::Dynamic;
    def.position = position;
    def.awake = false;
    b2RigidBody* body = world.CreateBody(def);
    Attach(body, shape);
    return body;
}
} // namespace

TEST(b2ContactManager, TwoProxiesThatBothMovedGiveOneContact)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    MakeBodyWith(*world, b2BodyKind::Dynamic, {0.8f, 0.0f}, box);
    ASSERT_EQ(world->contactManager.broadPhase.GetMoveCount(), 2);
    world->contactManager.GatherNewContacts();
    EXPECT_EQ(world->contactManager.contactCount, 1);
    EXPECT_EQ(world->contactManager.broadPhase.GetMoveCount(), 0);
    // Asking again finds the pair already joined.
    world->contactManager.broadPhase.MarkProxyMoved(0);
    world->contactManager.broadPhase.MarkProxyMoved(1);
    world->contactManager.GatherNewContacts();
    EXPECT_EQ(world->contactManager.contactCount, 1);
}

TEST(b2ContactManager, TheDefaultFilterLetsGroupsDecideBeforeBits)
{
    struct Case
    {
        b2CollisionFilter a;
        b2CollisionFilter b;
        bool collide;
    };
    const Case cases[] = {
        {{0x0001, 0x0000, 3}, {0x0002, 0x0000, 3}, true},  {{0x0001, 0xFFFF, -3}, {0x0001, 0xFFFF, -3}, false},
        {{0x0001, 0x0002, 0}, {0x0002, 0x0001, 0}, true},  {{0x0001, 0x0002, 0}, {0x0002, 0x0002, 0}, false},
        {{0x0001, 0xFFFF, 2}, {0x0001, 0xFFFF, -2}, true}, {{0x0004, 0xFFFF, 2}, {0x0001, 0xFFFB, 5}, false},
    };
    b2ContactFilter filter;
    for (const Case& c : cases)
    {
        b2ShapeInstance a;
        b2ShapeInstance b;
        a.filter = c.a;
        b.filter = c.b;
        EXPECT_EQ(filter.ShouldPairCollide(&a, &b), c.collide) << c.a.groupIndex << " " << c.b.groupIndex;
        EXPECT_EQ(filter.ShouldPairCollide(&b, &a), c.collide);
    }
}

TEST(b2ContactManager, AStaticSensorWakesASleepingBodyAMovingOneDoesNot)
{
    for (b2BodyKind sensorKind : {b2BodyKind::Static, b2BodyKind::Dynamic})
    {
        auto world = MakeWorld({0.0f, 0.0f});
        const b2PolygonShape box = MakeBox(0.5f, 0.5f);
        b2RigidBody* sleeper = MakeSleepingBody(*world, {0.0f, 0.0f}, box);
        b2RigidBody* sensorBody = MakeBody(*world, sensorKind, {0.5f, 0.0f});
        Attach(sensorBody, box, 1.0f, true);
        world->contactManager.GatherNewContacts();
        ASSERT_EQ(world->contactManager.contactCount, 1);
        EXPECT_EQ(sleeper->IsAwake(), sensorKind == b2BodyKind::Static);
    }
}

TEST(b2ContactManager, AContactBetweenSleepersIsNeitherUpdatedNorDestroyed)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeSleepingBody(*world, {0.0f, 0.0f}, box);
    b2RigidBody* b = MakeSleepingBody(*world, {0.8f, 0.0f}, box);
    world->contactManager.GatherNewContacts();
    ASSERT_EQ(world->contactManager.contactCount, 1);
    // A new contact wakes its bodies; these fall asleep again at once.
    PutBodyToSleep(a);
    PutBodyToSleep(b);
    b2Contact* contact = world->contactManager.contactList;
    a->PlaceBody({-10.0f, 0.0f}, 0.0f);
    world->contactManager.UpdateContacts();
    EXPECT_EQ(world->contactManager.contactCount, 1);
    EXPECT_EQ(contact->flags & b2ContactTouching, 0);
    EXPECT_EQ(contact->manifold.pointCount, 0);

    WakeBody(a);
    world->contactManager.UpdateContacts();
    EXPECT_EQ(world->contactManager.contactCount, 0);
}

TEST(b2ContactManager, FlushedProxiesPairOnlyOnceOneMovesAgain)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    MakeBodyWith(*world, b2BodyKind::Dynamic, {0.8f, 0.0f}, box);
    world->contactManager.FlushMovedProxies();
    EXPECT_EQ(world->contactManager.contactCount, 0);
    EXPECT_EQ(world->contactManager.broadPhase.GetMoveCount(), 0);
    world->contactManager.GatherNewContacts();
    EXPECT_EQ(world->contactManager.contactCount, 0);

    // Inside its fat box the proxy is not re-inserted, so it does not count as moved.
    a->PlaceBody({0.05f, 0.0f}, 0.0f);
    world->contactManager.GatherNewContacts();
    EXPECT_EQ(world->contactManager.contactCount, 0);
    a->PlaceBody({0.4f, 0.0f}, 0.0f);
    world->contactManager.GatherNewContacts();
    EXPECT_EQ(world->contactManager.contactCount, 1);
}

TEST(b2ContactManager, ContactEndedIsHeardOnceForATouchingContactOnly)
{
    auto world = MakeWorld({0.0f, 0.0f});
    CountingListener listener;
    world->SetContactListener(&listener);
    const b2CircleShape circle({0.0f, 0.0f}, 0.5f);
    b2RigidBody* touching = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, circle);
    MakeBodyWith(*world, b2BodyKind::Dynamic, {0.9f, 0.0f}, circle);
    // Fat boxes overlap, circles do not.
    b2RigidBody* near = MakeBodyWith(*world, b2BodyKind::Dynamic, {-1.15f, 0.0f}, circle);
    world->contactManager.GatherNewContacts();
    world->contactManager.UpdateContacts();
    ASSERT_EQ(world->contactManager.contactCount, 2);
    ASSERT_EQ(listener.began, 1);

    world->DestroyBody(near);
    EXPECT_EQ(listener.ended, 0);
    EXPECT_EQ(world->contactManager.contactCount, 1);
    world->DestroyBody(touching);
    EXPECT_EQ(listener.ended, 1);
    EXPECT_EQ(world->contactManager.contactCount, 0);
    world->SetContactListener(nullptr);
}

TEST(b2ContactManager, ARefreshedFilterIsAppliedToExistingContacts)
{
    auto world = MakeWorld({0.0f, 0.0f});
    const b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2RigidBody* a = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.0f, 0.0f}, box);
    b2RigidBody* b = MakeBodyWith(*world, b2BodyKind::Dynamic, {0.8f, 0.0f}, box);
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    ASSERT_EQ(world->contactManager.contactCount, 1);
    b2ShapeInstance* instance = a->shapeInstances;
    instance->filter.groupIndex = -1;
    b->shapeInstances->filter.groupIndex = -1;
    instance->RefreshShapeFilter();
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    EXPECT_EQ(world->contactManager.contactCount, 0);
    instance->filter.groupIndex = 0;
    instance->RefreshShapeFilter();
    world->StepSimulation(8, 3, 1.0f / 60.0f);
    EXPECT_EQ(world->contactManager.contactCount, 1);
}
