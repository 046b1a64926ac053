#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ParticleSystem/ParticleSystemMessages.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystem/tests/ParticleTestPhysics.h"

using namespace particletests;

namespace
{
using Lines = std::vector<std::string>;

// A particle system on "System" and colliders stood in for by message logs on objects of their own.
class ParticleMessages : public testing::Test
{
protected:
    void SetUp() override
    {
        ParticleTestMessageLog::Lines().clear();
        system = NewParticleSystem();
        system->GetGameObjectPtr()->SetName("System");
        Log(*system->GetGameObjectPtr());
    }
    void TearDown() override
    {
        DestroyParticleSystem(system);
        for (GameObject* object : objects)
            DestroyWithComponents(object);
    }
    ParticleTestMessageLog* Log(GameObject& gameObject)
    {
        auto* log = static_cast<ParticleTestMessageLog*>(
            Object::Produce(ParticleTestMessageLog::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AttachComponent(*log);
        return log;
    }
    // A collider's game object, with its log standing in for the collider component.
    ParticleTestMessageLog* Collider(const char* name)
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        ParticleTestMessageLog* log = Log(*gameObject);
        gameObject->Activate();
        objects.push_back(gameObject);
        return log;
    }
    void AddEvent(const Tessaly::Component& collider)
    {
        system->GetParticles().collisionEvents.push_back(ParticleCollisionEvent(
            Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), collider.GetInstanceID(), 0));
    }

    ParticleSystem* system = nullptr;
    std::vector<GameObject*> objects;
};
} // namespace

TEST_F(ParticleMessages, EachColliderGetsOneCollisionMessageAndTheSystemOnePerCollider)
{
    system->collision.SetEnabled(true);
    system->collision.collisionMessages = true;
    ParticleTestMessageLog* a = Collider("A");
    ParticleTestMessageLog* b = Collider("B");
    AddEvent(*a);
    AddEvent(*b);
    AddEvent(*a);
    AddEvent(*a);
    system->SendMessages();
    const bool aFirst = a->GetInstanceID() < b->GetInstanceID();
    const Lines forA = {"System <- A", "A <- System"}, forB = {"System <- B", "B <- System"};
    Lines expected = aFirst ? forA : forB;
    expected.insert(expected.end(), (aFirst ? forB : forA).begin(), (aFirst ? forB : forA).end());
    EXPECT_EQ(ParticleTestMessageLog::Lines(), expected);

    // A collider gone before the dispatch is skipped; without messages switched on nothing goes.
    ParticleTestMessageLog::Lines().clear();
    GameObject* gone = &b->GetGameObject();
    objects.erase(std::find(objects.begin(), objects.end(), gone));
    DestroyWithComponents(gone);
    system->SendMessages();
    EXPECT_EQ(ParticleTestMessageLog::Lines(), forA);
    ParticleTestMessageLog::Lines().clear();
    system->collision.collisionMessages = false;
    system->SendMessages();
    EXPECT_TRUE(ParticleTestMessageLog::Lines().empty());
}

TEST_F(ParticleMessages, TheTriggerMessageGoesEveryFrameThenCapsAgesAndEmptiesTheLists)
{
    system->trigger.SetEnabled(true);
    ParticleBuffer& particles = system->GetParticles();
    AddParticles(particles, 3, 1);
    particles.agePercent[0] = 50;
    particles.agePercent[1] = 100.00001f;
    particles.agePercent[2] = 30;
    particles.triggerEventLists[kParticleTriggerEnter].push_back(2);
    static ParticleBuffer* s_Particles = nullptr;
    s_Particles = &particles;
    // The handler kills particle 2.
    ParticleTestMessageLog::s_OnTrigger = [] { s_Particles->agePercent[2] = 500; };
    system->SendMessages();
    EXPECT_EQ(ParticleTestMessageLog::Lines(), Lines{"System"});
    EXPECT_EQ(particles.agePercent[0], 50);
    EXPECT_EQ(particles.agePercent[1], 100.00001f);
    EXPECT_EQ(particles.agePercent[2], 100.00001f);
    EXPECT_GT(particles.agePercent[2], 100);
    for (const auto& list : particles.triggerEventLists)
        EXPECT_TRUE(list.empty());
    // Empty lists or not.
    system->SendMessages();
    EXPECT_EQ(ParticleTestMessageLog::Lines(), (Lines{"System", "System"}));
}

TEST(ParticleRecords, ARecordWritesEveryWordWithTheNeutralValuesOfMissingRows)
{
    ParticleBuffer particles;
    AddParticles(particles, 2, 4);
    particles.position.x[1] = 3;
    particles.size.x[1] = 2.5f;
    particles.rotation.z[1] = 0.75f;
    particles.agePercent[1] = 25;
    ParticleRecord record;
    static_assert(sizeof(ParticleRecord) == 30 * sizeof(uint32_t));
    uint32_t words[30];
    std::fill(words, words + 30, 0x7FC0DEADu);
    std::memcpy(&record, words, sizeof words);
    particles.GetParticles(&record, 1, 1);
    std::memcpy(words, &record, sizeof words);
    for (int k = 0; k < 30; ++k)
        EXPECT_NE(words[k], 0x7FC0DEADu) << "word " << k;
    float f[30];
    std::memcpy(f, &record, sizeof f);
    EXPECT_EQ(f[0], 3);
    EXPECT_EQ(f[12], 0);
    EXPECT_EQ(f[13], 1);
    EXPECT_EQ(f[14], 0);
    EXPECT_EQ(f[15], 0);
    EXPECT_EQ(f[16], 0);
    EXPECT_EQ(f[17], 0.75f);
    for (int k = 18; k < 21; ++k)
        EXPECT_EQ(f[k], 0) << k;
    for (int k = 21; k < 24; ++k)
        EXPECT_EQ(f[k], 2.5f) << k;
    EXPECT_FLOAT_EQ(f[26], 3);
    EXPECT_FLOAT_EQ(f[27], 4);
    EXPECT_EQ(f[28], 0);
    EXPECT_EQ(f[29], 0);
}
