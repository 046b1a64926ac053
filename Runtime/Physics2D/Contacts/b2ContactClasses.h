#pragma once
#include "Runtime/Physics2D/Contacts/b2Contact.h"

// The twelve contact classes, one per pairing the shape-pair table knows, each holding its shapes in
// the order its narrow-phase routine takes them. Capsules, chain segments and capsule-paired edges
// are met as rounded two-vertex polygons built on the stack.

#define TESSALY_B2_CONTACT_CLASS(Name)                                                                                 \
    class Name : public b2Contact                                                                                      \
    {                                                                                                                  \
    public:                                                                                                            \
        using b2Contact::b2Contact;                                                                                    \
        void ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA, const b2Transform2& xfB) override;  \
    };

TESSALY_B2_CONTACT_CLASS(b2CircleContact)
TESSALY_B2_CONTACT_CLASS(b2PolygonAndCircleContact)
TESSALY_B2_CONTACT_CLASS(b2PolygonContact)
TESSALY_B2_CONTACT_CLASS(b2EdgeAndCircleContact)
TESSALY_B2_CONTACT_CLASS(b2EdgeAndPolygonContact)
TESSALY_B2_CONTACT_CLASS(b2ChainAndCircleContact)
TESSALY_B2_CONTACT_CLASS(b2ChainAndPolygonContact)
TESSALY_B2_CONTACT_CLASS(b2CapsuleContact)
TESSALY_B2_CONTACT_CLASS(b2CapsuleAndCircleContact)
TESSALY_B2_CONTACT_CLASS(b2PolygonAndCapsuleContact)
TESSALY_B2_CONTACT_CLASS(b2EdgeAndCapsuleContact)
TESSALY_B2_CONTACT_CLASS(b2ChainAndCapsuleContact)

#undef TESSALY_B2_CONTACT_CLASS
