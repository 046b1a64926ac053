#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Dynamics/b2StepParameters.h"

class b2Joint;
class b2PhysicsWorld;
struct b2RigidBody;

enum class b2JointKind : int32_t
{
    Revolute = 1,
    Prismatic = 2,
    Distance = 3,
    Pulley = 4,
    Mouse = 5,
    Gear = 6,
    Wheel = 7,
    Weld = 8,
    Friction = 9,
    Rope = 10,
    Motor = 11,
};

// Where a joint's limit row stands: Equal is a lower and upper limit too close to tell apart.
enum class b2LimitState : int32_t
{
    Inactive = 0,
    AtLower = 1,
    AtUpper = 2,
    Equal = 3,
};

// An entry in one body's list of joints.
struct b2JointLink
{
    b2RigidBody* other = nullptr;
    b2Joint* joint = nullptr;
    b2JointLink* previous = nullptr;
    b2JointLink* next = nullptr;
};

// The head every joint kind's creation record starts with.
struct b2JointDef
{
    b2JointKind kind = b2JointKind::Revolute;
    void* userData = nullptr;
    b2RigidBody* bodyA = nullptr;
    b2RigidBody* bodyB = nullptr;
    bool collideConnected = false;
};

// The island's arrays a joint reads its bodies from, by their island indices.
struct b2SolverContext
{
    b2StepParameters step;
    b2IslandPosition* positions = nullptr;
    b2IslandVelocity* velocities = nullptr;
};

// Constrains the relative motion of two bodies. Solved inside the island from its arrays: prepared
// once a step, then one velocity pass per velocity iteration before the contacts and one position
// pass per position iteration after them.
class b2Joint
{
public:
    explicit b2Joint(const b2JointDef& def);
    virtual ~b2Joint() = default;
    b2Joint(const b2Joint&) = delete;
    b2Joint& operator=(const b2Joint&) = delete;

    virtual b2Vector2 AnchorOnA() const = 0;
    virtual b2Vector2 AnchorOnB() const = 0;
    // On body B over the last step.
    virtual b2Vector2 ReactionForce(float inverseDt) const = 0;
    virtual float ReactionTorque(float inverseDt) const = 0;
    // Prints the creation record as code that would rebuild it.
    virtual void DumpDefinition() const = 0;
    // Shifts what the joint keeps in world space.
    virtual void MoveOrigin(b2Vector2) {}

    virtual void PrepareVelocitySolve(const b2SolverContext& context) = 0;
    virtual void SolveVelocity(const b2SolverContext& context) = 0;
    // True when within tolerance.
    virtual bool SolvePosition(const b2SolverContext& context) = 0;

    b2JointKind kind;
    b2Joint* previous = nullptr;
    b2Joint* next = nullptr;
    b2JointLink linkA;
    b2JointLink linkB;
    b2RigidBody* bodyA;
    b2RigidBody* bodyB;
    // The index the dump prints.
    int32_t index = 0;
    bool islandFlag = false;
    bool collideConnected;
    void* userData;

protected:
    // Both bodies' island velocities or positions, as a pass reads, changes and writes them back:
    // `auto [vA, wA, vB, wB] = LoadVelocities(context);` … `StoreVelocities(context, {vA, wA, vB, wB});`.
    struct BodyPairVelocities
    {
        b2Vector2 vA;
        float wA;
        b2Vector2 vB;
        float wB;
    };
    struct BodyPairPositions
    {
        b2Vector2 cA;
        float aA;
        b2Vector2 cB;
        float aB;
    };
    BodyPairVelocities LoadVelocities(const b2SolverContext& context) const;
    void StoreVelocities(const b2SolverContext& context, const BodyPairVelocities& velocities) const;
    // A linear impulse P with the angular impulses LA and LB it makes about each centre: body A takes
    // them negated, body B as they are.
    void ApplyImpulse(b2Vector2& vA, float& wA, b2Vector2& vB, float& wB, b2Vector2 P, float LA, float LB) const
    {
        vA -= m_InverseMassA * P;
        wA -= m_InverseInertiaA * LA;
        vB += m_InverseMassB * P;
        wB += m_InverseInertiaB * LB;
    }
    BodyPairPositions LoadPositions(const b2SolverContext& context) const;
    void StorePositions(const b2SolverContext& context, const BodyPairPositions& positions) const;
    // What PrepareVelocitySolve copies from the bodies for the passes that follow.
    void CaptureBodies();
    // The dump's lines shared by every kind.
    void DumpHead(const char* recordName) const;
    void DumpTail() const;
    static void DumpVector(const char* name, b2Vector2 value);
    static void DumpFloat(const char* name, float value);
    static void DumpBool(const char* name, bool value);

    int32_t m_IndexA = 0;
    int32_t m_IndexB = 0;
    b2Vector2 m_LocalCentreA;
    b2Vector2 m_LocalCentreB;
    float m_InverseMassA = 0.0f;
    float m_InverseMassB = 0.0f;
    float m_InverseInertiaA = 0.0f;
    float m_InverseInertiaB = 0.0f;
};

// A joint between a point fixed on each body: its anchors are those points in world space.
class b2AnchoredJoint : public b2Joint
{
public:
    b2Vector2 AnchorOnA() const override;
    b2Vector2 AnchorOnB() const override;

protected:
    b2AnchoredJoint(const b2JointDef& def, b2Vector2 localAnchorA, b2Vector2 localAnchorB)
        : b2Joint(def), m_LocalAnchorA(localAnchorA), m_LocalAnchorB(localAnchorB)
    {
    }

    b2Vector2 m_LocalAnchorA;
    b2Vector2 m_LocalAnchorB;
};

// The joint of the record's kind in a block of the world's allocator; null for an unknown kind.
b2Joint* CreateJointOfKind(const b2JointDef* def, b2PhysicsWorld* world);
void ReleaseJoint(b2Joint* joint, b2PhysicsWorld* world);
