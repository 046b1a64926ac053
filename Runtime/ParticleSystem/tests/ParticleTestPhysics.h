#pragma once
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

    Vector3f gravity;
};
} // namespace particletests
