#include "Runtime/Physics2D/Contacts/b2ContactSolver.h"

#include <algorithm>
#include <new>

#include "Runtime/Physics2D/Common/b2FrameStackAllocator.h"
#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace
{
// Beyond this condition number the two-point block is solved with its first point alone.
constexpr float kMaxBlockCondition = 1000.0f;

b2Transform2 TransformOf(const b2IslandPosition& position, b2Vector2 localCentre)
{
    const b2Rotation rotation(position.angle);
    return b2Transform2(position.centre - b2Rotate(rotation, localCentre), rotation);
}

b2Vector2 RelativeVelocity(const b2IslandVelocity& a, const b2IslandVelocity& b, const b2SolverContactPoint& point)
{
    return b.linear + b2Cross(b.angular, point.anchorB) - a.linear - b2Cross(a.angular, point.anchorA);
}

void ApplyImpulse(const b2SolverContact& row, const b2SolverContactPoint& point, b2Vector2 impulse, b2IslandVelocity& a,
                  b2IslandVelocity& b)
{
    a.linear -= row.inverseMassA * impulse;
    a.angular -= row.inverseInertiaA * b2Cross(point.anchorA, impulse);
    b.linear += row.inverseMassB * impulse;
    b.angular += row.inverseInertiaB * b2Cross(point.anchorB, impulse);
}

struct b2PositionSolverPoint
{
    b2Vector2 normal;
    b2Vector2 point;
    float separation;
};

b2PositionSolverPoint PositionPoint(const b2SolverContactPosition& row, const b2Transform2& xfA,
                                    const b2Transform2& xfB, int index)
{
    b2PositionSolverPoint result;
    switch (row.kind)
    {
    case b2ManifoldCircles:
    {
        const b2Vector2 pA = b2Apply(xfA, row.localPoint);
        const b2Vector2 pB = b2Apply(xfB, row.localPoints[0]);
        result.normal = b2NormalizedOrRaw(pB - pA);
        result.point = 0.5f * (pA + pB);
        result.separation = b2Dot(pB - pA, result.normal) - row.radiusA - row.radiusB;
        break;
    }
    case b2ManifoldFaceA:
    {
        result.normal = b2Rotate(xfA.rotation, row.localNormal);
        const b2Vector2 planePoint = b2Apply(xfA, row.localPoint);
        result.point = b2Apply(xfB, row.localPoints[index]);
        result.separation = b2Dot(result.point - planePoint, result.normal) - row.radiusA - row.radiusB;
        break;
    }
    case b2ManifoldFaceB:
    {
        result.normal = b2Rotate(xfB.rotation, row.localNormal);
        const b2Vector2 planePoint = b2Apply(xfB, row.localPoint);
        result.point = b2Apply(xfA, row.localPoints[index]);
        result.separation = b2Dot(result.point - planePoint, result.normal) - row.radiusA - row.radiusB;
        result.normal = -result.normal;
        break;
    }
    }
    return result;
}
} // namespace

b2ContactSolver::b2ContactSolver(const b2ContactSolverDef& def)
    : m_Step(def.step), m_Positions(def.positions), m_Velocities(def.velocities), m_Allocator(def.allocator),
      m_Contacts(def.contacts), m_Count(def.count)
{
    m_PositionRows =
        static_cast<b2SolverContactPosition*>(m_Allocator->Allocate(m_Count * sizeof(b2SolverContactPosition)));
    m_VelocityRows = static_cast<b2SolverContact*>(m_Allocator->Allocate(m_Count * sizeof(b2SolverContact)));
    for (int i = 0; i < m_Count; i++)
    {
        const b2Contact& contact = *m_Contacts[i];
        const b2RigidBody& bodyA = *contact.instanceA->body;
        const b2RigidBody& bodyB = *contact.instanceB->body;
        const b2ContactManifold& manifold = contact.manifold;

        b2SolverContact& row = *new (&m_VelocityRows[i]) b2SolverContact();
        row.friction = contact.friction;
        row.restitution = contact.restitution;
        row.tangentSpeed = contact.tangentSpeed;
        row.indexA = bodyA.islandIndex;
        row.indexB = bodyB.islandIndex;
        row.inverseMassA = bodyA.inverseMass;
        row.inverseMassB = bodyB.inverseMass;
        row.inverseInertiaA = bodyA.inverseInertia;
        row.inverseInertiaB = bodyB.inverseInertia;
        row.contactIndex = i;
        row.pointCount = manifold.pointCount;

        b2SolverContactPosition& position = *new (&m_PositionRows[i]) b2SolverContactPosition();
        position.indexA = bodyA.islandIndex;
        position.indexB = bodyB.islandIndex;
        position.inverseMassA = bodyA.inverseMass;
        position.inverseMassB = bodyB.inverseMass;
        position.localCentreA = bodyA.sweep.localCentre;
        position.localCentreB = bodyB.sweep.localCentre;
        position.inverseInertiaA = bodyA.inverseInertia;
        position.inverseInertiaB = bodyB.inverseInertia;
        position.localNormal = manifold.localNormal;
        position.localPoint = manifold.localPoint;
        position.kind = manifold.kind;
        position.radiusA = contact.radiusA;
        position.radiusB = contact.radiusB;
        position.pointCount = manifold.pointCount;

        for (int j = 0; j < manifold.pointCount; j++)
        {
            if (m_Step.warmStarting)
            {
                row.points[j].normalImpulse = m_Step.dtRatio * manifold.points[j].normalImpulse;
                row.points[j].tangentImpulse = m_Step.dtRatio * manifold.points[j].tangentImpulse;
            }
            position.localPoints[j] = manifold.points[j].localPoint;
        }
    }
}

b2ContactSolver::~b2ContactSolver()
{
    m_Allocator->Free(m_VelocityRows);
    m_Allocator->Free(m_PositionRows);
}

void b2ContactSolver::PrepareVelocityConstraints()
{
    const float velocityThreshold = b2GetSolverTuning().velocityThreshold;
    for (int i = 0; i < m_Count; i++)
    {
        b2SolverContact& row = m_VelocityRows[i];
        const b2SolverContactPosition& position = m_PositionRows[i];
        const b2IslandPosition& positionA = m_Positions[row.indexA];
        const b2IslandPosition& positionB = m_Positions[row.indexB];
        const b2IslandVelocity& a = m_Velocities[row.indexA];
        const b2IslandVelocity& b = m_Velocities[row.indexB];

        b2WorldContactManifold world;
        BuildWorldManifold(&world, m_Contacts[row.contactIndex]->manifold,
                           TransformOf(positionA, position.localCentreA), position.radiusA,
                           TransformOf(positionB, position.localCentreB), position.radiusB);
        row.normal = world.normal;
        const b2Vector2 tangent(row.normal.y, -row.normal.x);
        const float mA = row.inverseMassA, mB = row.inverseMassB;
        const float iA = row.inverseInertiaA, iB = row.inverseInertiaB;

        for (int j = 0; j < row.pointCount; j++)
        {
            b2SolverContactPoint& point = row.points[j];
            point.anchorA = world.points[j] - positionA.centre;
            point.anchorB = world.points[j] - positionB.centre;
            const float rnA = b2Cross(point.anchorA, row.normal);
            const float rnB = b2Cross(point.anchorB, row.normal);
            const float kNormal = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            point.normalMass = kNormal > 0.0f ? 1.0f / kNormal : 0.0f;
            const float rtA = b2Cross(point.anchorA, tangent);
            const float rtB = b2Cross(point.anchorB, tangent);
            const float kTangent = mA + mB + iA * rtA * rtA + iB * rtB * rtB;
            point.tangentMass = kTangent > 0.0f ? 1.0f / kTangent : 0.0f;

            // Restitution only above the threshold, so resting contacts do not jitter.
            point.velocityBias = 0.0f;
            const float vRel = b2Dot(row.normal, RelativeVelocity(a, b, point));
            if (vRel < -velocityThreshold)
                point.velocityBias = -row.restitution * vRel;
        }

        if (row.pointCount == 2)
        {
            const b2SolverContactPoint& p1 = row.points[0];
            const b2SolverContactPoint& p2 = row.points[1];
            const float rn1A = b2Cross(p1.anchorA, row.normal), rn1B = b2Cross(p1.anchorB, row.normal);
            const float rn2A = b2Cross(p2.anchorA, row.normal), rn2B = b2Cross(p2.anchorB, row.normal);
            const float k11 = mA + mB + iA * rn1A * rn1A + iB * rn1B * rn1B;
            const float k22 = mA + mB + iA * rn2A * rn2A + iB * rn2B * rn2B;
            const float k12 = mA + mB + iA * rn1A * rn2A + iB * rn1B * rn2B;
            if (k11 * k11 < kMaxBlockCondition * (k11 * k22 - k12 * k12))
            {
                row.K.ex = {k11, k12};
                row.K.ey = {k12, k22};
                row.normalMass = row.K.Inverse();
            }
            else
            {
                // Nearly coincident points: the block would be ill-conditioned.
                row.pointCount = 1;
            }
        }
    }
}

void b2ContactSolver::ApplyWarmStart()
{
    for (int i = 0; i < m_Count; i++)
    {
        const b2SolverContact& row = m_VelocityRows[i];
        b2IslandVelocity& a = m_Velocities[row.indexA];
        b2IslandVelocity& b = m_Velocities[row.indexB];
        const b2Vector2 tangent(row.normal.y, -row.normal.x);
        for (int j = 0; j < row.pointCount; j++)
        {
            const b2SolverContactPoint& point = row.points[j];
            ApplyImpulse(row, point, point.normalImpulse * row.normal + point.tangentImpulse * tangent, a, b);
        }
    }
}

void b2ContactSolver::SolveVelocities()
{
    for (int i = 0; i < m_Count; i++)
    {
        b2SolverContact& row = m_VelocityRows[i];
        b2IslandVelocity a = m_Velocities[row.indexA];
        b2IslandVelocity b = m_Velocities[row.indexB];
        const b2Vector2 tangent(row.normal.y, -row.normal.x);

        // Friction first: its bound comes from the normal impulse of the last pass.
        for (int j = 0; j < row.pointCount; j++)
        {
            b2SolverContactPoint& point = row.points[j];
            const float vt = b2Dot(RelativeVelocity(a, b, point), tangent) - row.tangentSpeed;
            const float maxFriction = row.friction * point.normalImpulse;
            const float impulse = std::clamp(point.tangentImpulse - point.tangentMass * vt, -maxFriction, maxFriction);
            ApplyImpulse(row, point, (impulse - point.tangentImpulse) * tangent, a, b);
            point.tangentImpulse = impulse;
        }

        if (row.pointCount == 1)
            SolvePointNormal(row, a, b);
        else if (row.pointCount == 2)
            SolveBlockNormal(row, a, b);

        m_Velocities[row.indexA] = a;
        m_Velocities[row.indexB] = b;
    }
}

void b2ContactSolver::SolvePointNormal(b2SolverContact& row, b2IslandVelocity& a, b2IslandVelocity& b)
{
    b2SolverContactPoint& point = row.points[0];
    const float vn = b2Dot(RelativeVelocity(a, b, point), row.normal);
    const float impulse = std::max(point.normalImpulse - point.normalMass * (vn - point.velocityBias), 0.0f);
    ApplyImpulse(row, point, (impulse - point.normalImpulse) * row.normal, a, b);
    point.normalImpulse = impulse;
}

void b2ContactSolver::SolveBlockNormal(b2SolverContact& row, b2IslandVelocity& a, b2IslandVelocity& b)
{
    // Solves the linear complementarity problem of both points at once: the first of the four
    // cases (both pushing, only one pushing, neither) whose conditions hold is the answer.
    b2SolverContactPoint& p1 = row.points[0];
    b2SolverContactPoint& p2 = row.points[1];
    const b2Vector2 old(p1.normalImpulse, p2.normalImpulse);
    const float vn1 = b2Dot(RelativeVelocity(a, b, p1), row.normal);
    const float vn2 = b2Dot(RelativeVelocity(a, b, p2), row.normal);
    const b2Vector2 rhs = b2Vector2(vn1 - p1.velocityBias, vn2 - p2.velocityBias) - b2Multiply(row.K, old);
    const float k12 = row.K.ex.y;

    b2Vector2 x = -b2Multiply(row.normalMass, rhs);
    bool solved = x.x >= 0.0f && x.y >= 0.0f;
    if (!solved)
    {
        x = {-p1.normalMass * rhs.x, 0.0f};
        solved = x.x >= 0.0f && k12 * x.x + rhs.y >= 0.0f;
    }
    if (!solved)
    {
        x = {0.0f, -p2.normalMass * rhs.y};
        solved = x.y >= 0.0f && k12 * x.y + rhs.x >= 0.0f;
    }
    if (!solved)
    {
        x = {0.0f, 0.0f};
        solved = rhs.x >= 0.0f && rhs.y >= 0.0f;
    }
    if (!solved)
        return;

    ApplyImpulse(row, p1, (x.x - old.x) * row.normal, a, b);
    ApplyImpulse(row, p2, (x.y - old.y) * row.normal, a, b);
    p1.normalImpulse = x.x;
    p2.normalImpulse = x.y;
}

void b2ContactSolver::StoreImpulses()
{
    for (int i = 0; i < m_Count; i++)
    {
        const b2SolverContact& row = m_VelocityRows[i];
        b2ContactManifold& manifold = m_Contacts[row.contactIndex]->manifold;
        for (int j = 0; j < row.pointCount; j++)
        {
            manifold.points[j].normalImpulse = row.points[j].normalImpulse;
            manifold.points[j].tangentImpulse = row.points[j].tangentImpulse;
        }
    }
}

bool b2ContactSolver::SolvePositions()
{
    return CorrectPositions(b2GetSolverTuning().baumgarteScale, false, -1, -1, -3.0f * b2LinearSlop);
}

bool b2ContactSolver::SolveImpactPositions(int impactIndexA, int impactIndexB)
{
    return CorrectPositions(b2GetSolverTuning().baumgarteTimeOfImpactScale, true, impactIndexA, impactIndexB,
                            -1.5f * b2LinearSlop);
}

bool b2ContactSolver::CorrectPositions(float baumgarteScale, bool impactOnly, int impactIndexA, int impactIndexB,
                                       float acceptedSeparation)
{
    const float maxCorrection = b2GetSolverTuning().maxLinearCorrection;
    float minSeparation = 0.0f;
    for (int i = 0; i < m_Count; i++)
    {
        const b2SolverContactPosition& row = m_PositionRows[i];
        auto movable = [&](int index) { return !impactOnly || index == impactIndexA || index == impactIndexB; };
        const float mA = movable(row.indexA) ? row.inverseMassA : 0.0f;
        const float iA = movable(row.indexA) ? row.inverseInertiaA : 0.0f;
        const float mB = movable(row.indexB) ? row.inverseMassB : 0.0f;
        const float iB = movable(row.indexB) ? row.inverseInertiaB : 0.0f;
        b2IslandPosition a = m_Positions[row.indexA];
        b2IslandPosition b = m_Positions[row.indexB];

        for (int j = 0; j < row.pointCount; j++)
        {
            const b2PositionSolverPoint solverPoint =
                PositionPoint(row, TransformOf(a, row.localCentreA), TransformOf(b, row.localCentreB), j);
            const b2Vector2 rA = solverPoint.point - a.centre;
            const b2Vector2 rB = solverPoint.point - b.centre;
            minSeparation = std::min(minSeparation, solverPoint.separation);

            // Penetration within the slop is left alone; deeper is taken out a bounded bit at a time.
            const float c = std::clamp(baumgarteScale * (solverPoint.separation + b2LinearSlop), -maxCorrection, 0.0f);
            const float rnA = b2Cross(rA, solverPoint.normal);
            const float rnB = b2Cross(rB, solverPoint.normal);
            const float k = mA + mB + iA * rnA * rnA + iB * rnB * rnB;
            const b2Vector2 impulse = (k > 0.0f ? -c / k : 0.0f) * solverPoint.normal;
            a.centre -= mA * impulse;
            a.angle -= iA * b2Cross(rA, impulse);
            b.centre += mB * impulse;
            b.angle += iB * b2Cross(rB, impulse);
        }
        m_Positions[row.indexA] = a;
        m_Positions[row.indexB] = b;
    }
    return minSeparation >= acceptedSeparation;
}
