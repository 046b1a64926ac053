#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Contacts/b2ContactClasses.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/tests/b2ShapeTestSupport.h"

using physics2dtests::At;
using physics2dtests::MakeBox;

namespace
{
class RecordingListener : public b2ContactListener
{
public:
    void ContactBegan(b2Contact*) override { calls.push_back("began"); }
    void ContactEnded(b2Contact*) override { calls.push_back("ended"); }
    void BeforeSolve(b2Contact*, const b2ContactManifold& previous) override
    {
        calls.push_back("before solve");
        previousPointCounts.push_back(previous.pointCount);
    }

    std::vector<std::string> calls;
    std::vector<int> previousPointCounts;
};

// One shape of every type and two bodies to hang them on.
struct ContactFixture
{
    ContactFixture()
    {
        edge.vertex1 = {-1, 0};
        edge.vertex2 = {1, 0};
        chain.vertices = chainVertices;
        chain.vertexCount = 3;
        bodyA.kind = b2BodyKind::Dynamic;
        bodyB.kind = b2BodyKind::Dynamic;
    }

    b2Shape* ShapeOfType(b2ShapeType type)
    {
        b2Shape* shapes[] = {&circle, &edge, &box, &chain, &capsule};
        return shapes[type];
    }

    b2ShapeInstance Instance(b2Shape* shape, b2RigidBody* body, float friction = 0.5f, float restitution = 0.0f)
    {
        b2ShapeInstance instance;
        instance.shape = shape;
        instance.body = body;
        instance.friction = friction;
        instance.restitution = restitution;
        return instance;
    }

    b2CircleShape circle{{0, 0}, 0.5f};
    b2EdgeShape edge;
    b2PolygonShape box = MakeBox(0.5f, 0.5f);
    b2Vector2 chainVertices[3] = {{-2, 0}, {0, 0}, {2, 0}};
    b2EdgeChain chain;
    b2CapsuleShape capsule{{-0.5f, 0}, {0.5f, 0}, 0.25f};
    b2RigidBody bodyA;
    b2RigidBody bodyB;
    b2SmallBlockAllocator allocator;
};

int LiveBlocks()
{
    return AllocatorRegistryInstance().GetAllocator(kMemPhysics2D)->GetAllocationCount();
}
} // namespace

TEST(b2Contact, ThePairTablePicksTheClassAndTheShapeOrder)
{
    ContactFixture f;
    struct Entry
    {
        const std::type_info* type;
        // False where the class takes the two shapes the other way round.
        bool primary;
    };
    const Entry none{nullptr, false};
    // Rows: type A; columns: type B (circle, edge, polygon, chain, capsule).
    const Entry table[5][5] = {
        {{&typeid(b2CircleContact), true},
         {&typeid(b2EdgeAndCircleContact), false},
         {&typeid(b2PolygonAndCircleContact), false},
         {&typeid(b2ChainAndCircleContact), false},
         {&typeid(b2CapsuleAndCircleContact), false}},
        {{&typeid(b2EdgeAndCircleContact), true},
         none,
         {&typeid(b2EdgeAndPolygonContact), true},
         none,
         {&typeid(b2EdgeAndCapsuleContact), true}},
        {{&typeid(b2PolygonAndCircleContact), true},
         {&typeid(b2EdgeAndPolygonContact), false},
         {&typeid(b2PolygonContact), true},
         {&typeid(b2ChainAndPolygonContact), false},
         {&typeid(b2PolygonAndCapsuleContact), true}},
        {{&typeid(b2ChainAndCircleContact), true},
         none,
         {&typeid(b2ChainAndPolygonContact), true},
         none,
         {&typeid(b2ChainAndCapsuleContact), true}},
        {{&typeid(b2CapsuleAndCircleContact), true},
         {&typeid(b2EdgeAndCapsuleContact), false},
         {&typeid(b2PolygonAndCapsuleContact), false},
         {&typeid(b2ChainAndCapsuleContact), false},
         {&typeid(b2CapsuleContact), true}},
    };
    for (int a = 0; a < 5; a++)
    {
        for (int b = 0; b < 5; b++)
        {
            b2ShapeInstance instanceA = f.Instance(f.ShapeOfType(b2ShapeType(a)), &f.bodyA);
            b2ShapeInstance instanceB = f.Instance(f.ShapeOfType(b2ShapeType(b)), &f.bodyB);
            b2Contact* contact = CreateContact(&instanceA, 0, &instanceB, 0, &f.allocator);
            const Entry& entry = table[a][b];
            if (entry.type == nullptr)
            {
                EXPECT_EQ(contact, nullptr) << a << " " << b;
                continue;
            }
            ASSERT_NE(contact, nullptr) << a << " " << b;
            EXPECT_EQ(typeid(*contact), *entry.type) << a << " " << b;
            EXPECT_EQ(contact->instanceA, entry.primary ? &instanceA : &instanceB) << a << " " << b;
            EXPECT_EQ(contact->instanceB, entry.primary ? &instanceB : &instanceA) << a << " " << b;
            ReleaseContact(contact, &f.allocator);
        }
    }
}

TEST(b2Contact, ACircleMetByAPolygonHasThePolygonAsA)
{
    ContactFixture f;
    b2ShapeInstance circle = f.Instance(&f.circle, &f.bodyA);
    b2ShapeInstance box = f.Instance(&f.box, &f.bodyB);
    b2Contact* contact = CreateContact(&circle, 0, &box, 0, &f.allocator);
    ASSERT_NE(dynamic_cast<b2PolygonAndCircleContact*>(contact), nullptr);
    EXPECT_EQ(contact->instanceA, &box);
    EXPECT_EQ(contact->instanceB, &circle);
    EXPECT_EQ(contact->radiusA, f.box.radius);
    EXPECT_EQ(contact->radiusB, 0.5f);
    ReleaseContact(contact, &f.allocator);
}

TEST(b2Contact, MixesFrictionAndRestitution)
{
    ContactFixture f;
    b2ShapeInstance a = f.Instance(&f.circle, &f.bodyA, 0.25f, 0.1f);
    b2ShapeInstance b = f.Instance(&f.circle, &f.bodyB, 0.64f, 0.7f);
    b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    EXPECT_FLOAT_EQ(contact->friction, 0.4f);
    EXPECT_FLOAT_EQ(contact->restitution, 0.7f);
    EXPECT_EQ(contact->tangentSpeed, 0.0f);
    EXPECT_EQ(contact->flags, b2ContactEnabled);
    ReleaseContact(contact, &f.allocator);
}

TEST(b2Contact, UpdatesTellTheListenerAndWakeTheBodiesWhenTouchingChanges)
{
    ContactFixture f;
    b2ShapeInstance a = f.Instance(&f.circle, &f.bodyA);
    b2ShapeInstance b = f.Instance(&f.circle, &f.bodyB);
    b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    RecordingListener listener;

    f.bodyB.transform = At(0.9f, 0);
    UpdateContact(contact, &listener);
    EXPECT_TRUE(contact->flags & b2ContactTouching);
    EXPECT_TRUE(f.bodyA.flags & b2BodyAwake);
    EXPECT_TRUE(f.bodyB.flags & b2BodyAwake);

    f.bodyA.flags = f.bodyB.flags = 0;
    UpdateContact(contact, &listener);
    EXPECT_EQ(f.bodyA.flags & b2BodyAwake, 0);

    f.bodyB.transform = At(1.1f, 0);
    UpdateContact(contact, &listener);
    EXPECT_FALSE(contact->flags & b2ContactTouching);
    EXPECT_TRUE(f.bodyA.flags & b2BodyAwake);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began", "before solve", "before solve", "ended"}));
    EXPECT_EQ(listener.previousPointCounts, (std::vector<int>{0, 1}));
    ReleaseContact(contact, &f.allocator);
}

TEST(b2Contact, ImpulsesFollowTheirFeatureKeys)
{
    ContactFixture f;
    b2PolygonShape ground = MakeBox(2.0f, 0.5f);
    b2ShapeInstance a = f.Instance(&ground, &f.bodyA);
    b2ShapeInstance b = f.Instance(&f.box, &f.bodyB);
    b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    f.bodyB.transform = At(0, 0.99f);
    UpdateContact(contact, nullptr);
    ASSERT_EQ(contact->manifold.pointCount, 2);
    contact->manifold.points[0].normalImpulse = 5.0f;
    contact->manifold.points[0].tangentImpulse = 1.0f;
    contact->manifold.points[1].normalImpulse = 7.0f;
    // As if the second point had lain between other features last step.
    contact->manifold.points[1].key.indexA = 9;

    f.bodyB.transform = At(0.01f, 0.985f);
    UpdateContact(contact, nullptr);
    ASSERT_EQ(contact->manifold.pointCount, 2);
    EXPECT_EQ(contact->manifold.points[0].normalImpulse, 5.0f);
    EXPECT_EQ(contact->manifold.points[0].tangentImpulse, 1.0f);
    EXPECT_EQ(contact->manifold.points[1].normalImpulse, 0.0f);
    ReleaseContact(contact, &f.allocator);
}

TEST(b2Contact, ASensorTouchesByOverlapAloneWithoutPointsOrBeforeSolve)
{
    ContactFixture f;
    b2ShapeInstance a = f.Instance(&f.box, &f.bodyA);
    b2ShapeInstance b = f.Instance(&f.circle, &f.bodyB);
    b.sensor = true;
    b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    RecordingListener listener;
    f.bodyB.transform = At(0.5f, 0.5f);
    UpdateContact(contact, &listener);
    EXPECT_TRUE(contact->flags & b2ContactTouching);
    EXPECT_EQ(contact->manifold.pointCount, 0);
    // Sensors never wake anything.
    EXPECT_EQ(f.bodyA.flags & b2BodyAwake, 0);
    f.bodyB.transform = At(3, 0);
    UpdateContact(contact, &listener);
    EXPECT_FALSE(contact->flags & b2ContactTouching);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"began", "ended"}));
    ReleaseContact(contact, &f.allocator);
    EXPECT_EQ(f.bodyA.flags & b2BodyAwake, 0);
}

TEST(b2Contact, ReleasingATouchingContactWakesBothBodies)
{
    ContactFixture f;
    f.bodyA.kind = b2BodyKind::Static;
    f.bodyA.flags = b2BodyAwake;
    f.bodyA.linearVelocity = {1, 0};
    b2ShapeInstance a = f.Instance(&f.box, &f.bodyA);
    b2ShapeInstance b = f.Instance(&f.circle, &f.bodyB);
    b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    f.bodyB.transform = At(0, 0.9f);
    UpdateContact(contact, nullptr);
    ASSERT_EQ(contact->manifold.pointCount, 1);
    f.bodyA.flags = b2BodyAwake;
    f.bodyB.flags = 0;
    f.bodyA.linearVelocity = {1, 0};
    ReleaseContact(contact, &f.allocator);
    EXPECT_TRUE(f.bodyB.flags & b2BodyAwake);
    // A static body is put to sleep instead.
    EXPECT_EQ(f.bodyA.flags & b2BodyAwake, 0);
    EXPECT_EQ(f.bodyA.linearVelocity, b2Vector2(0, 0));

    contact = CreateContact(&a, 0, &b, 0, &f.allocator);
    f.bodyB.flags = 0;
    ReleaseContact(contact, &f.allocator);
    EXPECT_EQ(f.bodyB.flags & b2BodyAwake, 0);
}

TEST(b2Contact, AThickChainMeetsPolygonsAsPolygons)
{
    // The chain runs right to left so its front faces up; the box overhangs the joint at (0, 0).
    ContactFixture f;
    const b2Vector2 vertices[4] = {{4, 0}, {2, 0}, {0, 0}, {-2, 0}};
    f.chain.vertices = vertices;
    f.chain.vertexCount = 4;
    b2ShapeInstance a = f.Instance(&f.chain, &f.bodyA);
    b2ShapeInstance b = f.Instance(&f.box, &f.bodyB);
    f.bodyB.transform = At(-0.45f, 0.3f);
    struct Case
    {
        float chainRadius;
        b2Vector2 normal;
    };
    for (const Case c : {Case{b2DefaultSkinRadius(), {0, 1}}, Case{0.05f, {-1, 0}}})
    {
        f.chain.radius = c.chainRadius;
        b2Contact* contact = CreateContact(&a, 1, &b, 0, &f.allocator);
        UpdateContact(contact, nullptr);
        ASSERT_GT(contact->manifold.pointCount, 0) << c.chainRadius;
        b2WorldContactManifold world;
        BuildWorldManifold(&world, contact->manifold, f.bodyA.transform, contact->radiusA, f.bodyB.transform,
                           contact->radiusB);
        EXPECT_NEAR(world.normal.x, c.normal.x, 1e-5f) << c.chainRadius;
        EXPECT_NEAR(world.normal.y, c.normal.y, 1e-5f) << c.chainRadius;
        ReleaseContact(contact, &f.allocator);
    }
}

TEST(b2Contact, EveryBlockGoesBackWhenTheContactsAndTheirAllocatorGo)
{
    const int before = LiveBlocks();
    {
        ContactFixture f;
        std::vector<b2ShapeInstance> instances;
        for (int type = 0; type < b2ShapeTypeCount; type++)
            instances.push_back(f.Instance(f.ShapeOfType(b2ShapeType(type)), &f.bodyA));
        std::vector<b2Contact*> contacts;
        for (int round = 0; round < 40; round++)
            for (b2ShapeInstance& a : instances)
                for (b2ShapeInstance& b : instances)
                    if (b2Contact* contact = CreateContact(&a, 0, &b, 0, &f.allocator))
                        contacts.push_back(contact);
        for (b2Contact* contact : contacts)
            ReleaseContact(contact, &f.allocator);
    }
    EXPECT_EQ(LiveBlocks(), before);
}
