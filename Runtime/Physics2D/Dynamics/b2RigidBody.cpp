#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"

void WakeBody(b2RigidBody* body)
{
    if (body->kind == b2BodyKind::Static)
    {
        body->flags &= ~b2BodyAwake;
        body->sleepTime = 0.0f;
        body->linearVelocity = {0.0f, 0.0f};
        body->angularVelocity = 0.0f;
        body->force = {0.0f, 0.0f};
        body->torque = 0.0f;
        return;
    }
    if ((body->flags & b2BodyAwake) == 0)
    {
        body->flags |= b2BodyAwake;
        body->sleepTime = 0.0f;
    }
}
