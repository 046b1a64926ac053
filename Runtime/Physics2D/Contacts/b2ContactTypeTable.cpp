#include <new>

#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Contacts/b2ContactClasses.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2Shape.h"

namespace
{
using CreateFunction = b2Contact* (*)(b2ShapeInstance*, int, b2ShapeInstance*, int, b2SmallBlockAllocator*);
using DestroyFunction = void (*)(b2Contact*, b2SmallBlockAllocator*);

struct b2ContactTypeEntry
{
    CreateFunction create = nullptr;
    DestroyFunction destroy = nullptr;
    // False where the table's pair is the class's pair swapped: the shapes are passed the other way.
    bool primary = false;
};

template <class Contact>
b2Contact* CreateOf(b2ShapeInstance* a, int childA, b2ShapeInstance* b, int childB, b2SmallBlockAllocator* allocator)
{
    return new (allocator->Allocate(sizeof(Contact))) Contact(a, childA, b, childB);
}

template <class Contact> void DestroyOf(b2Contact* contact, b2SmallBlockAllocator* allocator)
{
    contact->~b2Contact();
    allocator->Free(contact, sizeof(Contact));
}

// Indexed by type A * 5 + type B.
struct b2ContactTypeTable
{
    b2ContactTypeEntry entries[b2ShapeTypeCount * b2ShapeTypeCount];

    template <class Contact> void Register(b2ShapeType typeA, b2ShapeType typeB)
    {
        entries[typeA * b2ShapeTypeCount + typeB] = {&CreateOf<Contact>, &DestroyOf<Contact>, true};
        if (typeA != typeB)
            entries[typeB * b2ShapeTypeCount + typeA] = {&CreateOf<Contact>, &DestroyOf<Contact>, false};
    }

    b2ContactTypeTable()
    {
        Register<b2CircleContact>(b2ShapeTypeCircle, b2ShapeTypeCircle);
        Register<b2PolygonAndCircleContact>(b2ShapeTypePolygon, b2ShapeTypeCircle);
        Register<b2PolygonContact>(b2ShapeTypePolygon, b2ShapeTypePolygon);
        Register<b2EdgeAndCircleContact>(b2ShapeTypeEdge, b2ShapeTypeCircle);
        Register<b2EdgeAndPolygonContact>(b2ShapeTypeEdge, b2ShapeTypePolygon);
        Register<b2ChainAndCircleContact>(b2ShapeTypeChain, b2ShapeTypeCircle);
        Register<b2ChainAndPolygonContact>(b2ShapeTypeChain, b2ShapeTypePolygon);
        Register<b2CapsuleContact>(b2ShapeTypeCapsule, b2ShapeTypeCapsule);
        Register<b2CapsuleAndCircleContact>(b2ShapeTypeCapsule, b2ShapeTypeCircle);
        Register<b2PolygonAndCapsuleContact>(b2ShapeTypePolygon, b2ShapeTypeCapsule);
        Register<b2EdgeAndCapsuleContact>(b2ShapeTypeEdge, b2ShapeTypeCapsule);
        Register<b2ChainAndCapsuleContact>(b2ShapeTypeChain, b2ShapeTypeCapsule);
    }

    const b2ContactTypeEntry& For(b2ShapeType typeA, b2ShapeType typeB) const
    {
        return entries[typeA * b2ShapeTypeCount + typeB];
    }
};

// Filled on the first contact the process creates.
const b2ContactTypeTable& ContactTypes()
{
    static const b2ContactTypeTable table;
    return table;
}
} // namespace

b2Contact* CreateContact(b2ShapeInstance* instanceA, int childA, b2ShapeInstance* instanceB, int childB,
                         b2SmallBlockAllocator* allocator)
{
    const b2ContactTypeEntry& entry = ContactTypes().For(instanceA->shape->type, instanceB->shape->type);
    if (entry.create == nullptr)
        return nullptr;
    if (entry.primary)
        return entry.create(instanceA, childA, instanceB, childB, allocator);
    return entry.create(instanceB, childB, instanceA, childA, allocator);
}

void ReleaseContact(b2Contact* contact, b2SmallBlockAllocator* allocator)
{
    if (contact->manifold.pointCount > 0 && !contact->instanceA->sensor && !contact->instanceB->sensor)
    {
        WakeBody(contact->instanceA->body);
        WakeBody(contact->instanceB->body);
    }
    ContactTypes().For(contact->instanceA->shape->type, contact->instanceB->shape->type).destroy(contact, allocator);
}
