#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/ParticleSystem/Modules/TriggerModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
// Every collider is the half space x < 0: a lane is inside when its current position lies there.
class HalfSpaceRaycast : public IRaycast
{
public:
    HalfSpaceRaycast() { SetRaycastInterface(this); }
    ~HalfSpaceRaycast() override { SetRaycastInterface(nullptr); }
    void CastParticleGroups(const ParticleCollisionQueryGroup*, int32_t, dynamic_array<ParticleCollisionHit>&, int32_t,
                            bool, int32_t, int32_t, bool) override
    {
    }
    void TestParticleGroupsInColliders(ParticleTriggerQueryGroup* groups, int32_t particleCount, Object* const*,
                                       int32_t colliderCount) override
    {
        lastColliderCount = colliderCount;
        for (int32_t p = 0; p < particleCount; ++p)
            groups[p / 4].result[p % 4] = groups[p / 4].currentX[p % 4] < 0 ? 1 : 0;
    }
    bool Raycast(const Ray&, int32_t, int32_t, RaycastHit&, float) override { return false; }
    GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }

    int32_t lastColliderCount = 0;
};

class Trigger : public testing::Test
{
protected:
    void SetUp() override
    {
        AddParticles(particles, 4, 10);
        trigger.SetEnabled(true);
        trigger.inside = trigger.outside = trigger.enter = trigger.exit = kTriggerActionIgnore;
    }
    void TearDown() override
    {
        for (GameObject* object : objects)
            DestroyWithComponents(object);
    }
    // A game object with a component the shape refers to, and a collider on it or not.
    Tessaly::Component* Shape(bool withCollider)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(gameObject);
        auto* reference = static_cast<Tessaly::Component*>(
            Object::Produce(ParticleTestRigidbody::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*reference);
        if (withCollider)
            gameObject->AttachComponent(*static_cast<Tessaly::Component*>(
                Object::Produce(ParticleTestCollider::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault)));
        return reference;
    }
    // Particle i at x positions[i].
    void Place(std::initializer_list<float> xs)
    {
        size_t i = 0;
        for (float x : xs)
            particles.position.x[i++] = x;
    }
    void Step() { trigger.Update(settings, state, particles, 0, steps); }
    const std::vector<uint32_t> List(ParticleTriggerEventType type) const
    {
        return std::vector<uint32_t>(particles.triggerEventLists[type].begin(),
                                     particles.triggerEventLists[type].end());
    }

    HalfSpaceRaycast raycast;
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    TriggerModule trigger;
    const float steps[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    std::vector<GameObject*> objects;
};

using Ids = std::vector<uint32_t>;
} // namespace

TEST_F(Trigger, CallbacksListInsideOutsideEnterAndExitAgainstTheLastStep)
{
    trigger.collisionShapes[0] = Shape(true);
    // A reference without a collider adds nothing.
    trigger.collisionShapes[1] = Shape(false);
    trigger.inside = trigger.outside = trigger.enter = trigger.exit = kTriggerActionCallback;
    Place({-1, 1, -2, 3});
    Step();
    EXPECT_EQ(raycast.lastColliderCount, 1);
    EXPECT_EQ(List(kParticleTriggerInside), (Ids{0, 2}));
    EXPECT_EQ(List(kParticleTriggerOutside), (Ids{1, 3}));
    EXPECT_EQ(List(kParticleTriggerEnter), (Ids{0, 2}));
    EXPECT_TRUE(List(kParticleTriggerExit).empty());
    Place({1, -1, -2, 3});
    Step();
    EXPECT_EQ(List(kParticleTriggerInside), (Ids{1, 2}));
    // Enter and exit keep the frame's earlier steps until the message has gone.
    EXPECT_EQ(List(kParticleTriggerEnter), (Ids{0, 2, 1}));
    EXPECT_EQ(List(kParticleTriggerExit), (Ids{0}));

    // All ignore: only the inside and outside lists are emptied.
    trigger.inside = trigger.outside = trigger.enter = trigger.exit = kTriggerActionIgnore;
    Step();
    EXPECT_TRUE(List(kParticleTriggerInside).empty());
    EXPECT_TRUE(List(kParticleTriggerOutside).empty());
    EXPECT_EQ(List(kParticleTriggerEnter), (Ids{0, 2, 1}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(particles.agePercent[i], 0) << i;
}

TEST_F(Trigger, KillsByInsideEnterExitAndOutside)
{
    trigger.collisionShapes[0] = Shape(true);
    struct Case
    {
        const char* name;
        TriggerAction TriggerModule::*action;
        std::vector<float> killed;
    };
    const Case cases[] = {
        {"inside", &TriggerModule::inside, {100, 0, 100, 0}},
        // Already inside at the first test, so entering.
        {"enter", &TriggerModule::enter, {100, 0, 100, 0}},
        {"outside", &TriggerModule::outside, {0, 100, 0, 100}},
    };
    for (const Case& c : cases)
    {
        trigger.inside = trigger.outside = trigger.enter = trigger.exit = kTriggerActionIgnore;
        trigger.*c.action = kTriggerActionKill;
        Place({-1, 1, -2, 3});
        for (size_t i = 0; i < 4; ++i)
            particles.agePercent[i] = 0;
        Step();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(particles.agePercent[i], c.killed[i]) << c.name << " " << i;
    }

    // Exit kill: a leaver dies in the same step, one never inside is untouched.
    trigger.inside = trigger.outside = trigger.enter = kTriggerActionIgnore;
    trigger.exit = kTriggerActionKill;
    for (size_t i = 0; i < 4; ++i)
        particles.agePercent[i] = 0;
    Place({-1, 1, -2, 3});
    Step();
    Place({1, 2, -2, 3});
    Step();
    const float expected[4] = {100, 0, 0, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(particles.agePercent[i], expected[i]) << "exit " << i;
}

TEST_F(Trigger, WithoutAnyColliderEveryParticleThatWasInsideLeaves)
{
    Tessaly::Component* shape = Shape(true);
    trigger.collisionShapes[0] = shape;
    trigger.exit = kTriggerActionCallback;
    Place({-1, 1, -2, 3});
    Step();
    EXPECT_TRUE(List(kParticleTriggerExit).empty());
    trigger.collisionShapes[0] = Shape(false);
    Step();
    EXPECT_EQ(List(kParticleTriggerExit), (Ids{0, 2}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(particles.triggerFlags.Get(i)) << i;
}

TEST_F(Trigger, ALocalSystemIsTestedInWorldSpace)
{
    trigger.collisionShapes[0] = Shape(true);
    trigger.inside = kTriggerActionCallback;
    settings.moveWithTransform = kParticleSimulationLocal;
    state.localToWorld.MakeTranslation(Vector3f(-5, 0, 0));
    Place({2, 6, 4.5f, 1});
    Step();
    EXPECT_EQ(List(kParticleTriggerInside), (Ids{0, 2, 3}));
}
