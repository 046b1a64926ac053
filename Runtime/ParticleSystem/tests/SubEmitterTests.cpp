#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
class SubEmitters : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = New();
        parent->emission.SetEnabled(false);
        parent->sub.SetEnabled(true);
        child = New();
        // Stopped and empty, with a rate it would emit at if it ran on its own.
        child->Stop(false);
        ResetToConstant(child->emission.rateOverTime, 50);
        SetDeathChild(30, 30);
    }
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
    }
    ParticleSystem* New()
    {
        systems.push_back(NewParticleSystem());
        return systems.back();
    }
    void SetDeathChild(int low, int high)
    {
        parent->sub.subEmitters[0].emitter = child;
        parent->sub.subEmitters[0].type = kSubEmitterDeath;
        child->emission.m_BurstCount = 1;
        child->emission.burstMinCounts[0] = low;
        child->emission.burstMaxCounts[0] = high;
    }
    // count parent particles, all about to die, each at (x, 0, 0), and one step that kills them.
    void KillParticles(size_t count, float x = 0)
    {
        ParticleBuffer& particles = parent->GetParticles();
        AddParticles(particles, count, 1);
        for (size_t i = 0; i < count; ++i)
        {
            particles.agePercent[i] = 99.9f;
            particles.position.x[i] = x;
        }
        parent->PrepareUpdate();
        parent->UpdateParticles(0, 0.02f);
        ASSERT_EQ(particles.GetParticleCount(), 0u);
    }
    std::vector<ParticleSystem*> systems;
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
};
} // namespace

TEST_F(SubEmitters, ActiveChildrenComeByEventWithTheirInheritBits)
{
    EXPECT_EQ(parent->sub.CountSubEmitters(), 1);
    SubEmitterData birth;
    birth.emitter = New();
    birth.properties = kSubEmitterInheritColor;
    parent->sub.subEmitters.push_back(birth);
    SubEmitterData none;
    parent->sub.subEmitters.push_back(none);
    // Past a single entry every entry counts, named or not.
    EXPECT_EQ(parent->sub.CountSubEmitters(), 3);
    dynamic_array<ParticleSystem*> children(kMemTempAlloc);
    dynamic_array<int32_t> properties(kMemTempAlloc);
    int births = -1, collisions = -1, deaths = -1;
    ASSERT_EQ(parent->sub.CollectSubEmitters(children, &properties, births, collisions, deaths), 2);
    EXPECT_EQ(births, 1);
    EXPECT_EQ(collisions, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(children[0], birth.emitter.Dereference());
    EXPECT_EQ(properties[0], kSubEmitterInheritColor);
    EXPECT_EQ(children[1], child);
}

TEST_F(SubEmitters, ADeathStartsAStoppedChildWhichThenEmitsOnlyWhatItIsAskedFor)
{
    KillParticles(2);
    ASSERT_EQ(parent->GetSubEmitterFrame().pending.size(), 2u);
    EXPECT_EQ(parent->GetSubEmitterFrame().pending[0].count, 30);
    parent->CompleteUpdate();
    EXPECT_TRUE(parent->GetSubEmitterFrame().pending.empty());
    EXPECT_EQ(child->GetParticles().GetParticleCount(), 60u);
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(child->GetState().stopEmitting);
    EXPECT_GE(child->GetActiveIndex(), 0);
    child->PrepareUpdate();
    child->RunSimulation(kParticleSimulateFixedSteps, 0, 0.5f, ParticleStepSettings());
    EXPECT_EQ(child->GetParticles().GetParticleCount(), 60u);
}

TEST_F(SubEmitters, ReversedBurstBoundsCountDownFromTheMinimum)
{
    SetDeathChild(10, 5);
    std::set<int64_t> seen;
    // Each death draws from a generator seeded by the parent's, so the parent's seed varies the count.
    for (uint32_t seed = 0; seed < 40; ++seed)
    {
        parent->GetState().emissionState.random.SetSeed(seed);
        KillParticles(1);
        ASSERT_EQ(parent->GetSubEmitterFrame().pending.size(), 1u);
        const int64_t count = parent->GetSubEmitterFrame().pending[0].count;
        EXPECT_GE(count, 7);
        EXPECT_LE(count, 10);
        seen.insert(count);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SubEmitters, RequestsPastTheReservationAreKept)
{
    SetDeathChild(1, 1);
    parent->GetInitialModule().maxNumParticles = 5000;
    KillParticles(1100);
    EXPECT_EQ(parent->GetSubEmitterFrame().pending.size(), 1100u);
}

TEST_F(SubEmitters, RequestsCarryTheParentParticleInWorldSpace)
{
    auto* transform = static_cast<Transform*>(parent->GetGameObjectPtr()->FindTransform());
    transform->SetPosition(Vector3f(0, 5, 0));
    for (bool world : {true, false})
    {
        parent->GetSettings().moveWithTransform = world ? kParticleSimulationWorld : kParticleSimulationLocal;
        KillParticles(1, 2);
        const SubEmitterEmission& request = parent->GetSubEmitterFrame().pending.back();
        EXPECT_EQ(request.position, world ? Vector3f(2, 0, 0) : Vector3f(2, 5, 0)) << world;
        parent->GetSubEmitterFrame().pending.clear();
    }
}

TEST_F(SubEmitters, AChildCatchesUpWithTheRequestsAgeInFixedStepsAndFacesItsVelocity)
{
    ResetToConstant(child->GetInitialModule().startLifetime, 1);
    ResetToConstant(child->GetInitialModule().startSpeed, 0);
    child->shape.SetEnabled(false);
    SubEmitterEmission request;
    request.count = 4;
    request.stepLength = 0.0001f;
    request.age = 0.05f;
    child->EmitFromRequest(request);
    ASSERT_EQ(child->GetParticles().GetParticleCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(child->GetParticles().agePercent[i], 4, 0.02f) << i;
    const Matrix3x3f& still = child->GetState().emitterRotation;
    EXPECT_EQ(still * Vector3f(1, 2, 3), Vector3f(1, 2, 3));

    request.velocity = Vector3f(3, 0, 0);
    request.age = 0;
    child->EmitFromRequest(request);
    const Vector3f forward = child->GetState().emitterRotation * Vector3f(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-6f);
    EXPECT_NEAR(forward.z, 0, 1e-6f);
}

TEST_F(SubEmitters, AChildDestroyedBeforeTheRequestsAreCarriedOutIsSkipped)
{
    KillParticles(1);
    ASSERT_EQ(parent->GetSubEmitterFrame().pending.size(), 1u);
    DestroyParticleSystem(child);
    systems.erase(std::find(systems.begin(), systems.end(), child));
    parent->CompleteUpdate();
    EXPECT_TRUE(parent->GetSubEmitterFrame().pending.empty());
}

TEST_F(SubEmitters, ABirthQueuesTheChildsRateAndItsBurstsOverTheStepAsTwoRequests)
{
    parent->sub.subEmitters[0].type = kSubEmitterBirth;
    ResetToConstant(child->emission.rateOverTime, 10);
    child->emission.burstTimes[0] = 0.7f;
    child->emission.burstMinCounts[0] = child->emission.burstMaxCounts[0] = 3;
    AddParticles(parent->GetParticles(), 1, 1);
    parent->PrepareUpdate();
    parent->EnqueueSubEmission(kSubEmissionBirth, 0, 0, 1.0f, 0.5f);
    const auto& pending = parent->GetSubEmitterFrame().pending;
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].count, 5);
    EXPECT_EQ(pending[0].auxiliary, 5);
    EXPECT_EQ(pending[1].count, 3);
    EXPECT_EQ(pending[1].auxiliary, 0);
    EXPECT_FLOAT_EQ(pending[1].stepLength, 0.5f);
    EXPECT_FLOAT_EQ(pending[1].endTime, 1.0f);

    // A looping child's window never closes; a one-shot child's is its duration.
    EXPECT_EQ(parent->GetSubEmitterFrame().entries[0].cycleLength, 3.4028235e38f);
    child->GetSettings().looping = false;
    child->GetSettings().lengthInSec = 2;
    parent->PrepareUpdate();
    EXPECT_EQ(parent->GetSubEmitterFrame().entries[0].cycleLength, 2);
}

TEST_F(SubEmitters, AChildWithAMeshShapeEmitsOnItsMesh)
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    // One triangle in the plane z = 4, none of it at the emitter.
    const Vector3f corners[3] = {{1, 0, 4}, {2, 0, 4}, {1, 1, 4}};
    ASSERT_TRUE(mesh->SetVertices(corners, 3));
    const int32_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
    child->shape.type = kMeshAsset;
    child->shape.placementMode = kMeshPlacementTriangle;
    child->shape.m_Mesh.SetInstanceID(mesh->GetInstanceID());
    child->shape.ResolveMesh();
    child->GetSettings().moveWithTransform = kParticleSimulationWorld;
    ResetToConstant(child->GetInitialModule().startSpeed, 0);
    KillParticles(1);
    parent->CompleteUpdate();
    const ParticleBuffer& particles = child->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 30u);
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        EXPECT_NEAR(particles.position.z[i], 4, 1e-4f) << i;
    EXPECT_EQ(child->shape.sharedMeshData, nullptr);
    Object::DestroyAndFree(mesh);
}

TEST_F(SubEmitters, CollectingKeepsEachLiveChildOncePerEventInIdOrder)
{
    ParticleSystem* other = New();
    ParticleSystem* inactive = New();
    inactive->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    auto entry = [](ParticleSystem* system, SubEmitterType type, int32_t properties)
    {
        SubEmitterData data;
        data.emitter = system;
        data.type = type;
        data.properties = properties;
        return data;
    };
    dynamic_array<SubEmitterData>& list = parent->sub.subEmitters;
    list.clear();
    list.push_back(entry(other, kSubEmitterDeath, 1));
    list.push_back(entry(child, kSubEmitterDeath, 2));
    list.push_back(entry(child, kSubEmitterBirth, 4));
    list.push_back(entry(child, kSubEmitterBirth, 4));
    list.push_back(entry(inactive, kSubEmitterBirth, 0));
    SubEmitterData missing;
    missing.emitter.SetInstanceID(999999);
    list.push_back(missing);
    dynamic_array<ParticleSystem*> children(kMemTempAlloc);
    dynamic_array<int32_t> properties(kMemTempAlloc);
    int births = -1, collisions = -1, deaths = -1;
    ASSERT_EQ(parent->sub.CollectSubEmitters(children, &properties, births, collisions, deaths), 3);
    EXPECT_EQ(births, 1);
    EXPECT_EQ(collisions, 0);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(children[0], child);
    EXPECT_EQ(properties[0], 4);
    // The deaths in instance-ID order.
    const bool childFirst = child->GetInstanceID() < other->GetInstanceID();
    EXPECT_EQ(children[1], childFirst ? child : other);
    EXPECT_EQ(children[2], childFirst ? other : child);
    EXPECT_EQ(properties[1], childFirst ? 2 : 1);
    EXPECT_EQ(properties[2], childFirst ? 1 : 2);
    // Properties are optional, and an off module collects nothing.
    EXPECT_EQ(parent->sub.CollectSubEmitters(children, nullptr, births, collisions, deaths), 3);
    parent->sub.SetEnabled(false);
    EXPECT_EQ(parent->sub.CollectSubEmitters(children, nullptr, births, collisions, deaths), 0);
    EXPECT_EQ(deaths, 0);
}

namespace
{
int64_t PendingCount(ParticleSystem* parent, int child)
{
    int64_t total = 0;
    for (const SubEmitterEmission& request : parent->GetSubEmitterFrame().pending)
        total += request.subEmitterIndex == child ? request.count : 0;
    return total;
}
} // namespace

TEST_F(SubEmitters, BirthChildrenEmitTheirRateWhileTheParentParticleIsInTheirWindow)
{
    // Three birth children at 10, 20 and 30 a second; the third keeps no accumulator of its own.
    dynamic_array<SubEmitterData>& list = parent->sub.subEmitters;
    list.clear();
    ParticleSystem* children[3] = {child, New(), New()};
    for (int k = 0; k < 3; ++k)
    {
        ResetToConstant(children[k]->emission.rateOverTime, 10.0f * float(k + 1));
        children[k]->emission.m_BurstCount = 0;
        SubEmitterData data;
        data.emitter = children[k];
        data.type = kSubEmitterBirth;
        list.push_back(data);
    }
    std::sort(children, children + 3,
              [](ParticleSystem* a, ParticleSystem* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    ParticleBuffer& particles = parent->GetParticles();
    AddParticles(particles, 2, 100);
    parent->PrepareUpdate();
    ASSERT_EQ(parent->GetSubEmitterFrame().birthCount, 3);
    EXPECT_EQ(particles.subEmitterStreamCount, 2);
    int64_t totals[3] = {0, 0, 0};
    const float step = 0.0125f;
    for (int s = 0; s < 80; ++s)
    {
        parent->GetSubEmitterFrame().pending.clear();
        parent->UpdateParticles(0, step);
        for (int k = 0; k < 3; ++k)
            totals[k] += PendingCount(parent, k);
    }
    // One second of two parents: the kept accumulators carry every fraction over, so each parent is at
    // most the one particle short that the float sum of steps leaves unfinished.
    for (int k = 0; k < 3; ++k)
    {
        const int64_t expected = int64_t(2 * children[k]->emission.rateOverTime.scalar);
        EXPECT_LE(totals[k], expected) << k;
        EXPECT_GE(totals[k], expected - 2) << k;
    }

    // The first two read the fraction each particle keeps; the third's comes from the age alone.
    for (int k = 0; k < 2; ++k)
        particles.subEmitterStreams[k][0] = particles.subEmitterStreams[k][1] = 0.999f;
    particles.agePercent[0] = particles.agePercent[1] = 1;
    parent->GetSubEmitterFrame().pending.clear();
    parent->UpdateParticles(0, step);
    EXPECT_EQ(PendingCount(parent, 0), 2);
    EXPECT_EQ(PendingCount(parent, 1), 2);
    // At t = 1.0125, frac(t × rate) + step × rate stays below one whole particle for each rate here.
    EXPECT_EQ(PendingCount(parent, 2), 0);

    // A window of no length emits nothing.
    parent->GetSubEmitterFrame().pending.clear();
    for (SubEmitterEntry& entry : parent->GetSubEmitterFrame().entries)
        entry.cycleLength = 0;
    parent->UpdateParticles(0, step);
    EXPECT_TRUE(parent->GetSubEmitterFrame().pending.empty());
}

// A stopped child has never prepared, so its own matrix is the identity; its skinned shape is taken against
// its emitter as it stands, the renderer's root bone at (0, 0, 5). The bone at (10, 0, 0) carries the whole
// triangle (0, 0, 0), (1, 0, 0), (0, 1, 0): relative to the root its corners are (10, 0, −5) + corner, and
// the parent's particle dies at (2, 0, 0), so the child's particles are born at (12, 0, −5) + corner.
TEST_F(SubEmitters, AChildsSkinnedShapeIsTakenAgainstItsEmitterAsItStands)
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    mesh->ResetToDefaults();
    const Vector3f corners[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ASSERT_TRUE(mesh->SetVertices(corners, 3));
    const int32_t triangle[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, 0));
    mesh->UnshareMeshData();
    SharedMeshData& shared = mesh->GetWritableSharedMeshData();
    shared.m_BindPose.resize_fill(1, Matrix4x4f::identity);
    for (int i = 0; i < 3; ++i)
        shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh->GetBoneNameHashes().resize_fill(1, 7);
    mesh->ResetCaches();

    Transform* bones[2];
    for (Transform*& bone : bones)
    {
        bone = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        bone->ResetToDefaults();
    }
    bones[0]->SetPosition(Vector3f(10, 0, 0));
    bones[1]->SetPosition(Vector3f(0, 0, 5));
    auto* renderer = static_cast<SkinnedMeshRenderer*>(
        Object::Produce(SkinnedMeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    renderer->ResetToDefaults();
    renderer->SetMesh(mesh);
    renderer->SetQuality(2);
    renderer->GetBones().push_back(PPtr<Transform>(bones[0]->GetInstanceID()));
    renderer->SetRootBone(bones[1]);

    child->shape.type = kSkinnedRendererMesh;
    child->shape.placementMode = kMeshPlacementVertex;
    child->shape.m_SkinnedMeshRenderer.SetInstanceID(renderer->GetInstanceID());
    child->shape.ResolveMesh();
    ASSERT_EQ(child->shape.resolvedMesh, mesh);
    child->GetSettings().moveWithTransform = kParticleSimulationWorld;
    ResetToConstant(child->GetInitialModule().startSpeed, 0);
    KillParticles(1, 2);
    parent->CompleteUpdate();
    const ParticleBuffer& particles = child->GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 30u);
    bool seen[3] = {};
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        const Vector3f p(particles.position.x[i], particles.position.y[i], particles.position.z[i]);
        int corner = -1;
        for (int c = 0; c < 3; ++c)
            corner = Magnitude(p - (Vector3f(12, 0, -5) + corners[c])) < 1e-4f ? c : corner;
        ASSERT_GE(corner, 0) << p.x << " " << p.y << " " << p.z;
        seen[corner] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(child->shape.skinningSnapshot, nullptr);
    Object::DestroyAndFree(renderer);
    for (Transform* bone : bones)
        Object::DestroyAndFree(bone);
    Object::DestroyAndFree(mesh);
}
