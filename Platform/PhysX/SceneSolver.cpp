#include <algorithm>
#include <cmath>
#include <span>

#include "Platform/PhysX/Scene.h"

namespace physx
{
namespace
{
// Penetration the solver leaves alone, so that resting contacts do not jitter, and the fraction of the
// rest it pushes out per step.
constexpr float kSlop = 0.0005f;
constexpr float kCorrection = 0.2f;

float EffectiveMass(const Vec3& direction, const Vec3& rA, const Vec3& rB, float invMassA, const Mat33& invInertiaA,
                    float invMassB, const Mat33& invInertiaB)
{
    const Vec3 ra = rA.Cross(direction), rb = rB.Cross(direction);
    const float k = invMassA + invMassB + (invInertiaA * ra).Dot(ra) + (invInertiaB * rb).Dot(rb);
    return k > 0.0f ? 1.0f / k : 0.0f;
}

void Tangents(const Vec3& n, Vec3 (&t)[2])
{
    const Vec3 helper = std::fabs(n.x) < 0.57f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    t[0] = n.Cross(helper).GetNormalized();
    t[1] = n.Cross(t[0]);
}
// The friction patch of a pair: the points' centre and mean normal, the tangents and their masses, the
// combined coefficients, and last step's impulses to start from.
template <class PairRows, class Body>
SolverPatch MakePatch(PairRows& pair, const Body& A, const Body& B, const Material& ma, const Material& mb)
{
    SolverPatch patch;
    Vec3 center, normal;
    for (uint32_t k = 0; k < pair.pointCount; ++k)
    {
        center += pair.points[k].contact.position * (1.0f / pair.pointCount);
        normal += pair.points[k].contact.normal;
    }
    patch.normal = normal.GetNormalized();
    patch.radius = 0.0f;
    for (uint32_t k = 0; k < pair.pointCount; ++k)
        patch.radius += (pair.points[k].contact.position - center).Magnitude() * (1.0f / pair.pointCount);
    patch.rA = center - A.centerOfMass;
    patch.rB = center - B.centerOfMass;
    Tangents(patch.normal, patch.tangent);
    for (int t = 0; t < 2; ++t)
        patch.tangentMass[t] =
            EffectiveMass(patch.tangent[t], patch.rA, patch.rB, A.invMass, A.invInertia, B.invMass, B.invInertia);
    const float twist =
        (A.invInertia * patch.normal).Dot(patch.normal) + (B.invInertia * patch.normal).Dot(patch.normal);
    patch.twistMass = twist > 0.0f ? 1.0f / twist : 0.0f;
    patch.staticFriction = CombineCoefficients(ma.GetStaticFriction(), ma.GetFrictionCombineMode(),
                                               mb.GetStaticFriction(), mb.GetFrictionCombineMode());
    patch.dynamicFriction = CombineCoefficients(ma.GetDynamicFriction(), ma.GetFrictionCombineMode(),
                                                mb.GetDynamicFriction(), mb.GetFrictionCombineMode());
    patch.impulse[0] = pair.frictionImpulse[0];
    patch.impulse[1] = pair.frictionImpulse[1];
    patch.twist = pair.twistImpulse;
    patch.sticking = pair.sticking;
    patch.pair = &pair;
    return patch;
}

template <class Bodies>
void ApplyImpulse(Bodies& bodies, uint32_t a, uint32_t b, const Vec3& rA, const Vec3& rB, const Vec3& impulse)
{
    auto& A = bodies[a];
    auto& B = bodies[b];
    if (A.moves)
    {
        A.linear += impulse * A.invMass;
        A.angular += A.invInertia * rA.Cross(impulse);
    }
    if (B.moves)
    {
        B.linear -= impulse * B.invMass;
        B.angular -= B.invInertia * rB.Cross(impulse);
    }
}

template <class Bodies> void ApplyTwist(Bodies& bodies, uint32_t a, uint32_t b, const Vec3& angularImpulse)
{
    if (bodies[a].moves)
        bodies[a].angular += bodies[a].invInertia * angularImpulse;
    if (bodies[b].moves)
        bodies[b].angular -= bodies[b].invInertia * angularImpulse;
}

template <class Bodies> Vec3 VelocityAt(const Bodies& bodies, uint32_t a, uint32_t b, const Vec3& rA, const Vec3& rB)
{
    const auto& A = bodies[a];
    const auto& B = bodies[b];
    return (A.linear + A.angular.Cross(rA)) - (B.linear + B.angular.Cross(rB));
}

// The friction the patch's points' normal impulses allow.
float FrictionLimit(const SolverPatch& patch, std::span<const SolverContact> contacts)
{
    float support = 0.0f;
    for (uint32_t k = patch.firstContact; k < patch.firstContact + patch.contactCount; ++k)
        support += contacts[k].normalImpulse;
    return (patch.sticking ? patch.staticFriction : patch.dynamicFriction) * support;
}
} // namespace

void Scene::SolveIsland(uint32_t island)
{
    uint32_t iterations = 1, pushIterations = 1;
    for (uint32_t i = m_IslandBodyStart[island]; i < m_IslandBodyStart[island + 1]; ++i)
    {
        const RigidDynamic& body = static_cast<const RigidDynamic&>(*m_Actors[m_IslandBodies[i]]);
        iterations = std::max(iterations, body.GetPositionIterations() + body.GetVelocityIterations());
        pushIterations = std::max(pushIterations, body.GetPositionIterations());
    }
    std::span<SolverContact> contacts;
    const std::span<SolverPatch> patches = BuildIslandRows(island, contacts);
    SolveVelocities(contacts, patches, iterations);
    StoreIslandImpulses(contacts, patches);
    SolvePushes(contacts, pushIterations);
    if (!IntegrateIsland(island))
        return;
    for (uint32_t i = m_IslandBodyStart[island]; i < m_IslandBodyStart[island + 1]; ++i)
        static_cast<RigidDynamic&>(*m_Actors[m_IslandBodies[i]]).Sleep();
    m_IslandSlept[island] = 1;
}

std::span<SolverPatch> Scene::BuildIslandRows(uint32_t island, std::span<SolverContact>& contacts)
{
    const float dt = m_Dt;
    const Vector<SolverBody>& bodies = m_SolverBodies;
    // The island's rows in the step's arrays, which hold every pair with its most points.
    SolverContact* const contactRows = m_SolverContacts.data() + kMaxManifoldPoints * m_IslandPairStart[island];
    SolverPatch* const patchRows = m_SolverPatches.data() + m_IslandPairStart[island];
    size_t contactCount = 0;
    size_t patchCount = 0;
    for (uint32_t p = m_IslandPairStart[island]; p < m_IslandPairStart[island + 1]; ++p)
    {
        Pair& pair = m_Pairs[m_IslandPairs[p]];
        const Material& ma = *pair.shapes[0]->GetMaterial();
        const Material& mb = *pair.shapes[1]->GetMaterial();
        const float restitution = CombineCoefficients(ma.GetRestitution(), ma.GetRestitutionCombineMode(),
                                                      mb.GetRestitution(), mb.GetRestitutionCombineMode());
        const RigidActor& actorA = *pair.shapes[0]->GetActor();
        const RigidActor& actorB = *pair.shapes[1]->GetActor();
        float maxDepenetration = 1e32f;
        for (const RigidActor* actor : {&actorA, &actorB})
        {
            if (actor->GetType() == ActorType::kRigidDynamic)
                maxDepenetration =
                    std::min(maxDepenetration, static_cast<const RigidDynamic&>(*actor).GetMaxDepenetrationVelocity());
        }
        const SolverBody& A = bodies[actorA.m_SceneSlot];
        const SolverBody& B = bodies[actorB.m_SceneSlot];

        SolverPatch patch = MakePatch(pair, A, B, ma, mb);
        patch.a = actorA.m_SceneSlot;
        patch.b = actorB.m_SceneSlot;
        patch.firstContact = static_cast<uint32_t>(contactCount);
        patch.contactCount = pair.pointCount;
        patchRows[patchCount++] = patch;

        for (uint32_t k = 0; k < pair.pointCount; ++k)
        {
            ManifoldPoint& point = pair.points[k];
            SolverContact c;
            c.a = patch.a;
            c.b = patch.b;
            c.normal = point.contact.normal;
            c.rA = point.contact.position - A.centerOfMass;
            c.rB = point.contact.position - B.centerOfMass;
            c.normalMass = EffectiveMass(c.normal, c.rA, c.rB, A.invMass, A.invInertia, B.invMass, B.invInertia);
            const Vec3 relative = (A.linear + A.angular.Cross(c.rA)) - (B.linear + B.angular.Cross(c.rB));
            const float approach = relative.Dot(c.normal);
            const float separation = point.contact.separation;
            // A gap may close within the step but no further; an overlap is pushed out over a few steps.
            c.target = separation > 0.0f ? -separation / dt : 0.0f;
            if (approach < -m_BounceThreshold && separation + approach * dt < 0.0f)
                c.target = std::max(c.target, -restitution * approach);
            c.push = std::min(maxDepenetration, kCorrection * std::max(0.0f, -separation - kSlop) / dt);
            c.normalImpulse = point.normalImpulse;
            c.pushImpulse = 0.0f;
            c.point = &point;
            contactRows[contactCount++] = c;
        }
    }
    contacts = std::span<SolverContact>(contactRows, contactCount);
    return std::span<SolverPatch>(patchRows, patchCount);
}

void Scene::SolveVelocities(std::span<SolverContact> contacts, std::span<SolverPatch> patches, uint32_t iterations)
{
    Vector<SolverBody>& bodies = m_SolverBodies;
    // Last step's impulses first, so that a resting stack starts where it settled.
    for (const SolverContact& c : contacts)
        ApplyImpulse(bodies, c.a, c.b, c.rA, c.rB, c.normal * c.normalImpulse);
    for (const SolverPatch& patch : patches)
    {
        ApplyImpulse(bodies, patch.a, patch.b, patch.rA, patch.rB,
                     patch.tangent[0] * patch.impulse[0] + patch.tangent[1] * patch.impulse[1]);
        ApplyTwist(bodies, patch.a, patch.b, patch.normal * patch.twist);
    }
    for (uint32_t iteration = 0; iteration < iterations; ++iteration)
    {
        // Odd iterations take the pairs backwards, so that what one end of a stack learns reaches the other.
        for (size_t p = 0; p < patches.size(); ++p)
        {
            SolverPatch& patch = patches[iteration % 2 ? patches.size() - 1 - p : p];
            // Forwards and then backwards, so that no point of a patch is favoured by being solved first.
            for (uint32_t j = 0; j < 2 * patch.contactCount; ++j)
            {
                const uint32_t k = j < patch.contactCount ? j : 2 * patch.contactCount - 1 - j;
                SolverContact& c = contacts[patch.firstContact + k];
                const float vn = VelocityAt(bodies, c.a, c.b, c.rA, c.rB).Dot(c.normal);
                const float total = std::max(0.0f, c.normalImpulse + c.normalMass * (c.target - vn));
                ApplyImpulse(bodies, c.a, c.b, c.rA, c.rB, c.normal * (total - c.normalImpulse));
                c.normalImpulse = total;
            }
            SolveFriction(patch, FrictionLimit(patch, contacts));
        }
    }
}

void Scene::SolveFriction(SolverPatch& patch, float limit)
{
    Vector<SolverBody>& bodies = m_SolverBodies;
    const Vec3 relative = VelocityAt(bodies, patch.a, patch.b, patch.rA, patch.rB);
    float t0 = patch.impulse[0] - patch.tangentMass[0] * relative.Dot(patch.tangent[0]);
    float t1 = patch.impulse[1] - patch.tangentMass[1] * relative.Dot(patch.tangent[1]);
    const float magnitude = std::sqrt(t0 * t0 + t1 * t1);
    if (magnitude > limit)
    {
        const float scale = magnitude > 0.0f ? limit / magnitude : 0.0f;
        t0 *= scale;
        t1 *= scale;
    }
    ApplyImpulse(bodies, patch.a, patch.b, patch.rA, patch.rB,
                 patch.tangent[0] * (t0 - patch.impulse[0]) + patch.tangent[1] * (t1 - patch.impulse[1]));
    patch.impulse[0] = t0;
    patch.impulse[1] = t1;

    const float spin = (bodies[patch.a].angular - bodies[patch.b].angular).Dot(patch.normal);
    const float twistLimit = limit * patch.radius;
    const float twist = std::clamp(patch.twist - patch.twistMass * spin, -twistLimit, twistLimit);
    ApplyTwist(bodies, patch.a, patch.b, patch.normal * (twist - patch.twist));
    patch.twist = twist;
}

void Scene::StoreIslandImpulses(std::span<const SolverContact> contacts, std::span<const SolverPatch> patches)
{
    for (const SolverContact& c : contacts)
        static_cast<ManifoldPoint*>(c.point)->normalImpulse = c.normalImpulse;
    for (const SolverPatch& patch : patches)
    {
        Pair& pair = *static_cast<Pair*>(patch.pair);
        float support = 0.0f;
        for (uint32_t k = patch.firstContact; k < patch.firstContact + patch.contactCount; ++k)
            support += contacts[k].normalImpulse;
        const float limit = (patch.sticking ? patch.staticFriction : patch.dynamicFriction) * support;
        const float used = std::sqrt(patch.impulse[0] * patch.impulse[0] + patch.impulse[1] * patch.impulse[1]);
        pair.frictionImpulse[0] = patch.impulse[0];
        pair.frictionImpulse[1] = patch.impulse[1];
        pair.twistImpulse = patch.twist;
        // Friction that held within its limit keeps the pair stuck; friction that gave way slides on.
        pair.sticking = support == 0.0f || used < 0.999f * limit;
    }
}

// Pushes out of overlaps, on velocities of their own.
void Scene::SolvePushes(std::span<SolverContact> contacts, uint32_t iterations)
{
    Vector<SolverBody>& bodies = m_SolverBodies;
    for (uint32_t iteration = 0; iteration < iterations; ++iteration)
    {
        for (size_t j = 0; j < 2 * contacts.size(); ++j)
        {
            SolverContact& c = contacts[j < contacts.size() ? j : 2 * contacts.size() - 1 - j];
            SolverBody& A = bodies[c.a];
            SolverBody& B = bodies[c.b];
            const float vn =
                ((A.pushLinear + A.pushAngular.Cross(c.rA)) - (B.pushLinear + B.pushAngular.Cross(c.rB))).Dot(c.normal);
            const float total = std::max(0.0f, c.pushImpulse + c.normalMass * (c.push - vn));
            const Vec3 impulse = c.normal * (total - c.pushImpulse);
            c.pushImpulse = total;
            if (A.moves)
            {
                A.pushLinear += impulse * A.invMass;
                A.pushAngular += A.invInertia * c.rA.Cross(impulse);
            }
            if (B.moves)
            {
                B.pushLinear -= impulse * B.invMass;
                B.pushAngular -= B.invInertia * c.rB.Cross(impulse);
            }
        }
    }
}

bool Scene::IntegrateIsland(uint32_t island)
{
    const float dt = m_Dt;
    bool islandRests = true;
    for (uint32_t i = m_IslandBodyStart[island]; i < m_IslandBodyStart[island + 1]; ++i)
    {
        const uint32_t slot = m_IslandBodies[i];
        RigidDynamic& body = static_cast<RigidDynamic&>(*m_Actors[slot]);
        const SolverBody& solved = m_SolverBodies[slot];
        Transform com = body.GetGlobalPose() * body.GetCMassLocalPose();
        com.p += (solved.linear + solved.pushLinear) * dt;
        const Vec3 turning = solved.angular + solved.pushAngular;
        const Quat turn = Quat(turning.x, turning.y, turning.z, 0.0f) * com.q;
        const float h = 0.5f * dt;
        com.q = Quat(com.q.x + turn.x * h, com.q.y + turn.y * h, com.q.z + turn.z * h, com.q.w + turn.w * h)
                    .GetNormalized();
        body.SetPoseFromStep(com * body.GetCMassLocalPose().GetInverse());
        body.SetVelocitiesFromStep(solved.linear, solved.angular);

        const Vec3 w = com.q.RotateInv(solved.angular);
        const Vec3& inertia = body.GetMassSpaceInertiaTensor();
        const float rotational = w.x * w.x * inertia.x + w.y * w.y * inertia.y + w.z * w.z * inertia.z;
        const float energy = 0.5f * solved.linear.MagnitudeSquared() + 0.5f * rotational * body.GetInvMass();
        if (energy < body.GetSleepThreshold())
            body.m_WakeCounter = std::max(0.0f, body.m_WakeCounter - dt);
        else
            body.m_WakeCounter = m_WakeCounterReset;
        islandRests = islandRests && body.m_WakeCounter == 0.0f;
    }
    return islandRests;
}
} // namespace physx
