#pragma once
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"

// The 2D world's pair filter over the engine objects behind the shape instances: enabled colliders,
// body kinds and triggers, the settings' layer collision matrix and the manager's ignored collider pairs.
// Main thread, inside the step.
class ContactFilter2D final : public b2ContactFilter
{
public:
    bool ShouldPairCollide(b2ShapeInstance* instanceA, b2ShapeInstance* instanceB) override;
};
