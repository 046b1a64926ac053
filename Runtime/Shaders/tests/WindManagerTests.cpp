#include <gtest/gtest.h>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Shaders/Wind/WindManager.h"
#include "Runtime/Shaders/Wind/WindShaderProperties.h"
#include "Runtime/Shaders/Wind/WindZone.h"
#include "Runtime/Transform/Transform.h"

namespace windmanagertests
{
class WindManagerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ClearWindZoneList();
        for (Transform* transform : m_Transforms)
            Object::DestroyAndFree(transform);
    }

    Transform& NewTransform(const Vector3f& position, const Quaternionf& rotation = Quaternionf::Identity())
    {
        Transform* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->SetSerializedValues(position, rotation, Vector3f(1.0f, 1.0f, 1.0f));
        m_Transforms.push_back(transform);
        return *transform;
    }

    std::vector<Transform*> m_Transforms;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}
} // namespace windmanagertests

using namespace windmanagertests;

TEST_F(WindManagerTest, SphericalZonesReachBoxesStrictlyInsideTheirRadius)
{
    WindZone sphere(NewTransform(Vector3f(0.0f, 0.0f, 0.0f)), kWindZoneSpherical, 2.0f, 3.0f);
    // A quarter turn about y: forward is +x.
    WindZone directional(NewTransform(Vector3f(5.0f, 5.0f, 5.0f), Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f)),
                         kWindZoneDirectional, 0.0f, 0.5f);
    sphere.AddToWindZoneList();
    directional.AddToWindZoneList();

    // The box spans x from 2 to 4: its nearest point lies exactly on the sphere.
    const AABB touching(Vector3f(3.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(WindZoneContribution(sphere, touching).affects);
    EXPECT_EQ(SumWindZones(touching, kSumSphericalZones), Vector3f(0.0f, 0.0f, 0.0f));

    // Just inside: towards halfway between the box centre and its top, at full strength.
    const AABB inside(Vector3f(2.9f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const WindContribution reached = WindZoneContribution(sphere, inside);
    EXPECT_TRUE(reached.affects);
    ExpectNear(reached.direction, Normalize(Vector3f(2.9f, 0.5f, 0.0f)));
    ExpectNear(SumWindZones(inside, kSumSphericalZones), Normalize(Vector3f(2.9f, 0.5f, 0.0f)) * 3.0f);

    // A box holding the zone's position is always reached; directional zones reach everything.
    const AABB around(Vector3f(0.0f, -1.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(WindZoneContribution(sphere, around).affects);
    ExpectNear(SumWindZones(touching, kSumDirectionalZones), Vector3f(0.5f, 0.0f, 0.0f));

    sphere.RemoveFromWindZoneList();
    EXPECT_FALSE(WindZoneContribution(sphere, touching).affects);
    EXPECT_TRUE(WindZoneContribution(sphere, around).affects) << "the zone still answers for itself";
    EXPECT_EQ(SumWindZones(around, kSumSphericalZones), Vector3f(0.0f, 0.0f, 0.0f));
}

// Without zones a marked state keeps its heading and eases to strength 0 over the strength response
// time; an unmarked one only keeps its clock.
TEST_F(WindManagerTest, WithoutZonesMarkedStatesCalmDownAndUnmarkedOnesOnlyKeepTime)
{
    WindManager manager;
    WindParameters parameters = {};
    parameters.strengthResponseTime = 2.0f;
    parameters.directionResponseTime = 1.0f;
    parameters.animationEnabled = true;
    WindState marked(parameters);
    WindState idle(parameters);
    manager.AddGlobalWind(marked);
    manager.AddGlobalWind(idle);
    LocalWind* local =
        manager.CreateLocalWind(AABB(Vector3f(0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)), parameters);
    ASSERT_NE(local, nullptr);

    WindZone zone(NewTransform(Vector3f(0.0f, 0.0f, 0.0f)), kWindZoneDirectional, 0.0f, 0.8f);
    WindZone gust(NewTransform(Vector3f(0.0f, 0.0f, 0.0f)), kWindZoneSpherical, 3.0f, 0.1f);
    zone.AddToWindZoneList();
    gust.AddToWindZoneList();
    double time = 0.0;
    for (int frame = 0; frame < 200; ++frame, time += 0.05)
    {
        manager.MarkGlobalWind(marked);
        local->needsUpdate = true;
        manager.Update(time);
    }
    EXPECT_FLOAT_EQ(marked.CurrentStrength(), 0.8f);
    EXPECT_EQ(marked.CurrentDirection(), Vector3f(0.0f, 0.0f, 1.0f));
    // The local wind also feels the sphere, whose centre lies on the box, blowing towards (0, 0.5, 1).
    ExpectNear(local->state.TargetDirection(),
               Normalize(Vector3f(0.0f, 0.0f, 0.8f) + Normalize(Vector3f(0.0f, 0.5f, 1.0f)) * 0.1f));
    EXPECT_EQ(idle.LastTime(), time - 0.05);
    EXPECT_EQ(idle.CurrentStrength(), 0.0f);
    EXPECT_EQ(idle.Output(kWindVector), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));

    zone.RemoveFromWindZoneList();
    gust.RemoveFromWindZoneList();
    // The calm starts from the last advance: 0.8 to 0 takes 2 × 0.8 + 0.5 × 2 × 0.2 = 1.8 s, eased.
    const double calmStart = time - 0.05;
    for (int frame = 0; frame < 19; ++frame, time += 0.05)
    {
        manager.MarkGlobalWind(marked);
        manager.Update(time);
    }
    const double sinceCalm = (time - 0.05) - calmStart;
    const double v = sinceCalm / 1.8;
    EXPECT_NEAR(marked.CurrentStrength(), 0.8 * (1.0 - v * v * (3.0 - 2.0 * v)), 1e-5);
    EXPECT_EQ(marked.TargetDirection(), Vector3f(0.0f, 0.0f, 1.0f));
    for (int frame = 0; frame < 40; ++frame, time += 0.05)
    {
        manager.MarkGlobalWind(marked);
        manager.Update(time);
    }
    EXPECT_EQ(marked.CurrentStrength(), 0.0f);
    EXPECT_EQ(marked.CurrentDirection(), Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(manager.GlobalWind(), Vector3f(0.0f, 0.0f, 0.0f));
    manager.DestroyLocalWind(local);
}

// The shader module's start-up names the fifteen vectors, then the animation and enabled switches.
TEST(WindShaderProperties, TheVectorsAreNamedAtStartUp)
{
    const char* const names[kWindOutputCount] = {
        "_ST_WindVector",      "_ST_WindGlobal",       "_ST_WindBranch",           "_ST_WindBranchTwitch",
        "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
        "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",  "_ST_WindLeaf1Twitch",      "_ST_WindLeaf2Ripple",
        "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple",
    };
    for (int i = 0; i < kWindOutputCount; ++i)
    {
        const FastPropertyName& name = WindOutputPropertyName(WindOutput(i));
        EXPECT_NE(name.index, -1) << names[i];
        EXPECT_STREQ(name.GetName(), names[i]);
    }
    EXPECT_STREQ(WindAnimationPropertyName().GetName(), "_ST_WindAnimation");
    EXPECT_STREQ(WindEnabledPropertyName().GetName(), "_WindEnabled");
}
