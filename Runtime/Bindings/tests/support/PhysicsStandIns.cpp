#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"

#include "Runtime/BaseClasses/TypeRegistry.h"

#define PHYSICS_STAND_IN_RECORD(Name, Base, ClassID, RegisteredName, Abstract)                                         \
    ClassTypeRecord Name::s_TypeRecord;                                                                                \
    void Name::RegisterObjectClass()                                                                                   \
    {                                                                                                                  \
        GetTypeRegistry().RegisterClass(                                                                               \
            MakeClassRegistration<Name>(&Base::s_TypeRecord, ClassID, RegisteredName, "", Abstract));                  \
    }

PHYSICS_STAND_IN_RECORD(StandInRigidbody, Tessaly::Component, 54, "Rigidbody", false)
PHYSICS_STAND_IN_RECORD(StandInCollider, Tessaly::Component, 56, "Collider", true)
PHYSICS_STAND_IN_RECORD(StandInBoxCollider, StandInCollider, 65, "BoxCollider", false)
PHYSICS_STAND_IN_RECORD(StandInSphereCollider, StandInCollider, 135, "SphereCollider", false)
PHYSICS_STAND_IN_RECORD(StandInRigidbody2D, Tessaly::Component, 50, "Rigidbody2D", false)
PHYSICS_STAND_IN_RECORD(StandInCollider2D, Behaviour, 53, "Collider2D", true)
PHYSICS_STAND_IN_RECORD(StandInBoxCollider2D, StandInCollider2D, 61, "BoxCollider2D", false)

void RegisterPhysicsStandInClasses()
{
    StandInRigidbody::RegisterObjectClass();
    StandInCollider::RegisterObjectClass();
    StandInBoxCollider::RegisterObjectClass();
    StandInSphereCollider::RegisterObjectClass();
    StandInRigidbody2D::RegisterObjectClass();
    StandInCollider2D::RegisterObjectClass();
    StandInBoxCollider2D::RegisterObjectClass();
}
