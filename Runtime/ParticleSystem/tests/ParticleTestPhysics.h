#pragma once
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Graphics/tests/InertPhysics.h"

namespace particletests
{
// A physics module that reports the gravity a test gives and does nothing else; it stands in the
// physics slot while it lives.
class ParticleTestPhysics : public InertPhysics
{
public:
    explicit ParticleTestPhysics(const Vector3f& sceneGravity) : gravity(sceneGravity)
    {
        SetPhysicsInterfaceInstance(this);
    }
    ~ParticleTestPhysics() override { SetPhysicsInterfaceInstance(nullptr); }

    Vector3f GetGravity() override { return gravity; }
    // Every rigid body moves at bodyVelocity, kinematic or not as the test says.
    Vector3f GetVelocity(Object&) override { return bodyVelocity; }
    bool GetIsKinematic(Object&) override { return bodyKinematic; }

    Vector3f gravity;
    Vector3f bodyVelocity = Vector3f(0, 0, 0);
    bool bodyKinematic = false;
};

// A component under the 3D rigid body's class name and ID, which the particle module finds by ID; the
// test physics above answers for it.
class ParticleTestRigidbody : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(ParticleTestRigidbody)
public:
    ParticleTestRigidbody(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
};

// A component under the 3D collider's class name and ID, which the trigger module looks up by name.
class ParticleTestCollider : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(ParticleTestCollider)
public:
    ParticleTestCollider(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
};

// Records the particle messages its game object receives, as a script would: "receiver <- other" for a
// collision, "receiver" for a trigger message. A trigger handler may run a test's hook once.
class ParticleTestMessageLog : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(ParticleTestMessageLog)
public:
    ParticleTestMessageLog(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
    int32_t GetSupportedMessageMask() const override { return -1; }

    static std::vector<std::string>& Lines();
    static void (*s_OnTrigger)();
};
} // namespace particletests
