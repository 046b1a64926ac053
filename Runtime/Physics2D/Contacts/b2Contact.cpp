#include "Runtime/Physics2D/Contacts/b2Contact.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2Shape.h"

b2Contact::b2Contact(b2ShapeInstance* a, int indexA, b2ShapeInstance* b, int indexB)
    : flags(b2ContactEnabled), instanceA(a), instanceB(b), childA(indexA), childB(indexB), radiusA(a->shape->radius),
      radiusB(b->shape->radius)
{
    MixContactMaterial(this);
}

void MixContactMaterial(b2Contact* contact)
{
    contact->friction = std::sqrt(contact->instanceA->friction * contact->instanceB->friction);
    contact->restitution = std::max(contact->instanceA->restitution, contact->instanceB->restitution);
}

void UpdateContact(b2Contact* contact, b2ContactListener* listener)
{
    const b2ContactManifold previous = contact->manifold;
    const bool wasTouching = (contact->flags & b2ContactTouching) != 0;
    contact->flags |= b2ContactEnabled;

    b2RigidBody* bodyA = contact->instanceA->body;
    b2RigidBody* bodyB = contact->instanceB->body;
    const bool sensor = contact->instanceA->sensor || contact->instanceB->sensor;
    bool touching;
    if (sensor)
    {
        // Sensors report overlap alone: no points, so no impulses and no solver rows.
        touching = ShapesOverlap(*contact->instanceA->shape, contact->childA, *contact->instanceB->shape,
                                 contact->childB, bodyA->transform, bodyB->transform);
        contact->manifold.pointCount = 0;
    }
    else
    {
        contact->radiusA = contact->instanceA->shape->radius;
        contact->radiusB = contact->instanceB->shape->radius;
        contact->ComputeManifold(&contact->manifold, bodyA->transform, bodyB->transform);
        touching = contact->manifold.pointCount > 0;
        // Points between the same features keep their impulses, so the solver can warm-start.
        for (int i = 0; i < contact->manifold.pointCount; i++)
        {
            b2ContactManifoldPoint& point = contact->manifold.points[i];
            point.normalImpulse = 0.0f;
            point.tangentImpulse = 0.0f;
            for (int j = 0; j < previous.pointCount; j++)
            {
                if (previous.points[j].key.Word() == point.key.Word())
                {
                    point.normalImpulse = previous.points[j].normalImpulse;
                    point.tangentImpulse = previous.points[j].tangentImpulse;
                    break;
                }
            }
        }
        if (touching != wasTouching)
        {
            WakeBody(bodyA);
            WakeBody(bodyB);
        }
    }

    if (touching)
        contact->flags |= b2ContactTouching;
    else
        contact->flags &= ~b2ContactTouching;

    if (listener == nullptr)
        return;
    if (!wasTouching && touching)
        listener->ContactBegan(contact);
    if (wasTouching && !touching)
        listener->ContactEnded(contact);
    if (!sensor && touching)
        listener->BeforeSolve(contact, previous);
}
