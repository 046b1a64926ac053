#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/RigidActor.h"
#include "Platform/PhysX/Scene.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/Physics/CapsuleSize.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
using namespace physicstests;

class ColliderTest : public PhysicsTest
{
};

TEST_F(ColliderTest, ANegativeBoxIsMadePositiveWithOneQueuedWarning)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    TransformOf(box).SetLocalScale(Vector3f(1.0f, -1.0f, 1.0f));
    box.SetSize(Vector3f(2.0f, 1.0f, -4.0f));

    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetShape()->GetGeometry().Box().halfExtents, physx::Vec3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(box.GetEffectiveHalfExtents(Vector3f(1.0f, 1.0f, 1.0f)), Vector3f(1.0f, 0.5f, 2.0f));
    const PendingWarningList& warnings = m_Manager->GetPendingWarnings();
    ASSERT_EQ(warnings.Count(), 1u);
    EXPECT_STREQ(warnings.First()->message,
                 "BoxColliders does not support negative scale or size.\nThe effective box size has been forced "
                 "positive and is likely to give unexpected collision geometry.\nIf you absolutely need to use "
                 "negative scaling you can use the convex MeshCollider.");
    EXPECT_EQ(warnings.First()->object, &box);
    EXPECT_EQ(warnings.First()->isWarning, 1);

    box.SetSize(Vector3f(2.0f, 1.0f, 4.0f));
    TransformOf(box).SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(warnings.Count(), 0u);
}

TEST_F(ColliderTest, ASphereTakesTheLargestScaleAxisAndBoundsACube)
{
    SphereCollider& sphere = AddCollider<SphereCollider>(Vector3f(1.0f, 2.0f, 3.0f));
    TransformOf(sphere).SetLocalScale(Vector3f(1.0f, 3.0f, 2.0f));
    sphere.SetCenter(Vector3f(0.0f, 1.0f, 0.0f));

    EXPECT_FLOAT_EQ(sphere.GetEffectiveRadius(Vector3f(1.0f, 1.0f, 1.0f)), 1.5f);
    EXPECT_FLOAT_EQ(sphere.GetShape()->GetGeometry().Sphere().radius, 1.5f);
    const ColliderBounds bounds = sphere.GetBounds();
    EXPECT_EQ(bounds.center, Vector3f(1.0f, 5.0f, 3.0f));
    EXPECT_EQ(bounds.extents, Vector3f(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(sphere.GetShape()->GetActor()->GetGlobalPose().p, physx::Vec3(1.0f, 5.0f, 3.0f));
}

class ColliderSizingTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        SetRendererService(&m_Renderers);
    }
    void TearDown() override
    {
        SetRendererService(nullptr);
        PhysicsTest::TearDown();
    }
    BoundsTestRenderer& AddRenderer(Collider& collider, const AABB& localBounds)
    {
        auto* renderer = static_cast<BoundsTestRenderer*>(
            Object::Produce(BoundsTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        renderer->localBounds = localBounds;
        renderer->transformInfoDirty = true;
        collider.GetGameObject().AttachComponent(*renderer);
        return *renderer;
    }

    FakeRendererService m_Renderers;
};

// A collider added at run time takes its renderer's bounds; without a renderer, or with empty bounds, it
// takes the default size.
TEST_F(ColliderSizingTest, AResetColliderFitsItsRendererOrTakesTheDefaultSize)
{
    BoxCollider& bare = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    bare.SetSize(Vector3f(3.0f, 3.0f, 3.0f));
    bare.SetCenter(Vector3f(1.0f, 1.0f, 1.0f));
    bare.SecondaryReset();
    EXPECT_EQ(bare.GetSize(), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bare.GetCenter(), Vector3f(0.0f, 0.0f, 0.0f));

    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(5.0f, 0.0f, 0.0f));
    AddRenderer(box, AABB(Vector3f(0.0f, 0.5f, 0.0f), Vector3f(1.0f, 0.5f, 2.0f)));
    box.SecondaryReset();
    EXPECT_EQ(box.GetSize(), Vector3f(2.0f, 1.0f, 4.0f));
    EXPECT_EQ(box.GetCenter(), Vector3f(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(box.GetShape()->GetGeometry().Box().halfExtents, physx::Vec3(1.0f, 0.5f, 2.0f));
    EXPECT_EQ(m_Manager->GetPendingWarnings().Count(), 0u);

    SphereCollider& sphere = AddCollider<SphereCollider>(Vector3f(-5.0f, 0.0f, 0.0f));
    BoundsTestRenderer& flat = AddRenderer(sphere, AABB(Vector3f(0.0f, 2.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)));
    sphere.SetRadius(3.0f);
    sphere.SecondaryReset();
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 0.5f) << "empty renderer bounds count as none";
    flat.localBounds.m_Extent = Vector3f(0.25f, 1.5f, 0.5f);
    sphere.SecondaryReset();
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 1.5f);
    EXPECT_EQ(sphere.GetCenter(), Vector3f(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(sphere.GetShape()->GetActor()->GetGlobalPose().p, physx::Vec3(-5.0f, 2.0f, 0.0f));
}

TEST_F(ColliderSizingTest, ABoxAddedToAStaticallyCombinedRendererQueuesOneWarningUntilItsShapeGoes)
{
    BoxCollider& root = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f), 0, "Batch Root");
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(2.0f, 0.0f, 0.0f));
    AddRenderer(box, AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f))).batchRoot = &TransformOf(root);
    box.SecondaryReset();
    box.SecondaryReset();
    const PendingWarningList& warnings = m_Manager->GetPendingWarnings();
    ASSERT_EQ(warnings.Count(), 1u);
    EXPECT_STREQ(warnings.First()->message,
                 "BoxColliders created at Runtime does not work well with Statically Combined meshes.\nStatically "
                 "Combined meshes cannot be expected to have the same size as the original Mesh.\nPlease either add "
                 "the BoxColliders in the Editor or avoid setting the GameObject to Static.");
    EXPECT_EQ(warnings.First()->object, &box);
    box.SetEnabled(false);
    EXPECT_EQ(warnings.Count(), 0u) << "a box without a shape withdraws its warnings";
}

TEST_F(ColliderTest, ZeroSizesKeepAValidGeometry)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    box.SetSize(Vector3f(0.0f, 0.0f, 0.0f));
    const float epsilon = std::ldexp(1.0f, -23);
    EXPECT_EQ(box.GetShape()->GetGeometry().Box().halfExtents, physx::Vec3(epsilon, epsilon, epsilon));
    SphereCollider& sphere = AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    sphere.SetRadius(0.0f);
    EXPECT_FLOAT_EQ(sphere.GetShape()->GetGeometry().Sphere().radius, 1e-5f);

    const CapsuleSize capsule = ComputeCapsuleSize(0.5f, 1.0f, 1, Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(capsule.radius, 0.5f);
    EXPECT_FLOAT_EQ(capsule.cylinderLength, 1e-5f);
    const CapsuleSize tall = ComputeCapsuleSize(0.5f, 2.0f, 2, Vector3f(3.0f, -1.0f, 2.0f));
    EXPECT_FLOAT_EQ(tall.radius, 1.5f);
    EXPECT_FLOAT_EQ(tall.cylinderLength, 1.0f);
}

// A box as version 1 stored it: half sizes under "m_Extents".
struct StoredVersion1Box
{
    PPtr<GameObject> gameObject;
    PhysicMaterialReference material;
    bool isTrigger = false;
    bool enabled = true;
    Vector3f extents = Vector3f(0.5f, 1.0f, 2.0f);
    Vector3f center = Vector3f(0.0f, 1.0f, 0.0f);

    static const char* GetTypeString() { return "BoxCollider"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(material, "m_Material");
        transfer.Transfer(isTrigger, "m_IsTrigger");
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Align();
        transfer.Transfer(extents, "m_Extents");
        transfer.Transfer(center, "m_Center");
    }
};

TEST_F(ColliderTest, BoxesAndSpheresSurviveEveryBackendAndVersion1ExtentsAreDoubled)
{
    Owned<BoxCollider> box = objecttransfertests::NewReset<BoxCollider>();
    box->SetSize(Vector3f(1.0f, 2.0f, 3.0f));
    box->SetCenter(Vector3f(0.5f, 0.0f, -1.0f));
    box->SetIsTrigger(true);
    objecttransfertests::ExpectRoundTripInEveryBackend<BoxCollider>(
        *box,
        [](BoxCollider& read)
        {
            EXPECT_EQ(read.GetSize(), Vector3f(1.0f, 2.0f, 3.0f));
            EXPECT_EQ(read.GetCenter(), Vector3f(0.5f, 0.0f, -1.0f));
            EXPECT_TRUE(read.GetIsTrigger());
        });
    Owned<SphereCollider> sphere = objecttransfertests::NewReset<SphereCollider>();
    sphere->SetRadius(2.5f);
    sphere->SetEnabled(false);
    objecttransfertests::ExpectRoundTripInEveryBackend<SphereCollider>(*sphere,
                                                                       [](SphereCollider& read)
                                                                       {
                                                                           EXPECT_FLOAT_EQ(read.GetRadius(), 2.5f);
                                                                           EXPECT_FALSE(read.GetEnabled());
                                                                       });

    StoredVersion1Box stored;
    Owned<BoxCollider> old = objecttransfertests::NewReset<BoxCollider>();
    ReadStoredLayout(*old, stored);
    EXPECT_EQ(old->GetSize(), Vector3f(1.0f, 2.0f, 4.0f));
    EXPECT_EQ(old->GetCenter(), Vector3f(0.0f, 1.0f, 0.0f));
}

TEST_F(ColliderTest, DisablingRemovesTheShapeAndEnablingMakesANewOne)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    physx::Scene& scene = *PhysicsManager::GetScene();
    const uint32_t actors = scene.GetNbActors(physx::kActorRigidStatic);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(box.GetShape()->userData, &box);

    box.SetEnabled(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    EXPECT_EQ(scene.GetNbActors(physx::kActorRigidStatic), actors - 1);
    box.SetEnabled(true);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(scene.GetNbActors(physx::kActorRigidStatic), actors);

    box.GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_EQ(box.GetShape(), nullptr);
    box.GetGameObject().Activate();
    EXPECT_NE(box.GetShape(), nullptr);
}

TEST_F(ColliderTest, FilterWordsCarryTheLayerAndTheColliderAndFollowALayerChange)
{
    SphereCollider& sphere = AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f), 3);
    physx::Shape& shape = *sphere.GetShape();
    const physx::FilterData simulation = shape.GetSimulationFilterData();
    EXPECT_EQ(simulation.word0, 3u);
    EXPECT_EQ(simulation.word2, uint32_t(kColliderStaticActor));
    EXPECT_EQ(Collider::FromFilterData(simulation), &sphere);
    EXPECT_EQ(Collider::FromFilterData(shape.GetQueryFilterData()), &sphere);
    EXPECT_EQ(shape.GetQueryFilterData().word2, 0u);

    physx::FilterData query = shape.GetQueryFilterData();
    query.word2 = 0x40;
    shape.SetQueryFilterData(query);
    sphere.SetCollisionsDisabled(true);
    sphere.GetGameObject().SetLayer(12);
    EXPECT_EQ(shape.GetSimulationFilterData().word0, 12u);
    EXPECT_EQ(shape.GetQueryFilterData().word0, 12u);
    EXPECT_EQ(shape.GetSimulationFilterData().word2, uint32_t(kColliderStaticActor | kColliderCollisionsDisabled));
    EXPECT_EQ(shape.GetQueryFilterData().word2, 0x40u);
}

TEST_F(ColliderTest, TriggersAreQueryShapesThatNeverSimulate)
{
    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(box.GetShape()->GetFlags() & (physx::kSimulationShape | physx::kTriggerShape), physx::kSimulationShape);
    box.SetIsTrigger(true);
    EXPECT_EQ(box.GetShape()->GetFlags() & (physx::kSimulationShape | physx::kTriggerShape | physx::kSceneQueryShape),
              physx::kTriggerShape | physx::kSceneQueryShape);
}

TEST_F(ColliderTest, ADestroyedColliderLeavesEveryIgnoreList)
{
    BoxCollider& a = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& b = AddCollider<BoxCollider>(Vector3f(3.0f, 0.0f, 0.0f));
    BoxCollider& c = AddCollider<BoxCollider>(Vector3f(6.0f, 0.0f, 0.0f));
    for (BoxCollider* other : {&a, &c})
    {
        b.IgnoreCollision(*other, true);
        other->IgnoreCollision(b, true);
    }
    a.IgnoreCollision(a, true);
    EXPECT_FALSE(a.IsIgnoring(a));
    EXPECT_TRUE(a.IsIgnoring(b) && c.IsIgnoring(b) && b.IsIgnoring(a) && b.IsIgnoring(c));

    GameObject* gameObject = &b.GetGameObject();
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
    DestroyGameObject(gameObject);
    EXPECT_FALSE(a.IsIgnoring(b));
    EXPECT_FALSE(c.IsIgnoring(b));
}
} // namespace
