#pragma once
#include "Platform/PhysX/RigidActor.h"

namespace physx
{
// An actor that never moves by simulation; moving it teleports its shapes.
class RigidStatic final : public RigidActor
{
public:
    explicit RigidStatic(const Transform& pose) : RigidActor(ActorType::kRigidStatic, pose) {}
};
} // namespace physx
