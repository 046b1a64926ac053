#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Common/b2Matrix.h"
#include "Runtime/Physics2D/Dynamics/b2StepParameters.h"

class b2Contact;
class b2FrameStackAllocator;

struct b2ContactSolverDef
{
    b2StepParameters step;
    b2Contact** contacts = nullptr;
    int32_t count = 0;
    b2IslandPosition* positions = nullptr;
    b2IslandVelocity* velocities = nullptr;
    b2FrameStackAllocator* allocator = nullptr;
};

struct b2SolverContactPoint
{
    // From each body's centre of mass to the contact point.
    b2Vector2 anchorA;
    b2Vector2 anchorB;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    float normalMass = 0.0f;
    float tangentMass = 0.0f;
    float velocityBias = 0.0f;
};

struct b2SolverContact
{
    b2SolverContactPoint points[2];
    b2Vector2 normal;
    // The inverse of K, for the two-point block.
    b2Matrix22 normalMass;
    b2Matrix22 K;
    int32_t indexA = 0;
    int32_t indexB = 0;
    float inverseMassA = 0.0f;
    float inverseMassB = 0.0f;
    float inverseInertiaA = 0.0f;
    float inverseInertiaB = 0.0f;
    float friction = 0.0f;
    float restitution = 0.0f;
    float tangentSpeed = 0.0f;
    int32_t pointCount = 0;
    int32_t contactIndex = 0;
};

struct b2SolverContactPosition
{
    b2Vector2 localPoints[2];
    b2Vector2 localNormal;
    b2Vector2 localPoint;
    int32_t indexA = 0;
    int32_t indexB = 0;
    float inverseMassA = 0.0f;
    float inverseMassB = 0.0f;
    b2Vector2 localCentreA;
    b2Vector2 localCentreB;
    float inverseInertiaA = 0.0f;
    float inverseInertiaB = 0.0f;
    b2ManifoldKind kind = b2ManifoldCircles;
    float radiusA = 0.0f;
    float radiusB = 0.0f;
    int32_t pointCount = 0;
};

// Resolves one island's touching contacts by sequential impulses, then corrects the remaining
// penetration on the positions directly. Lives on the frame stack for one island solve.
class b2ContactSolver
{
public:
    explicit b2ContactSolver(const b2ContactSolverDef& def);
    ~b2ContactSolver();
    b2ContactSolver(const b2ContactSolver&) = delete;
    b2ContactSolver& operator=(const b2ContactSolver&) = delete;

    void PrepareVelocityConstraints();
    void ApplyWarmStart();
    void SolveVelocities();
    void StoreImpulses();
    // True once the deepest penetration is within three slops.
    bool SolvePositions();
    // Only the two bodies of the impact move; true within one and a half slops.
    bool SolveImpactPositions(int impactIndexA, int impactIndexB);

    // In the order of the contacts given, for the impulse reports.
    const b2SolverContact* GetVelocityRows() const { return m_VelocityRows; }

private:
    void SolvePointNormal(b2SolverContact& row, b2IslandVelocity& a, b2IslandVelocity& b);
    void SolveBlockNormal(b2SolverContact& row, b2IslandVelocity& a, b2IslandVelocity& b);
    // With impactOnly, every body but the two impact bodies is held still.
    bool CorrectPositions(float baumgarteScale, bool impactOnly, int impactIndexA, int impactIndexB,
                          float acceptedSeparation);

    b2StepParameters m_Step;
    b2IslandPosition* m_Positions;
    b2IslandVelocity* m_Velocities;
    b2FrameStackAllocator* m_Allocator;
    b2SolverContactPosition* m_PositionRows;
    b2SolverContact* m_VelocityRows;
    b2Contact** m_Contacts;
    int32_t m_Count;
};
