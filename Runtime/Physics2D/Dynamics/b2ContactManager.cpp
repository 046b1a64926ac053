#include "Runtime/Physics2D/Dynamics/b2ContactManager.h"

#include <algorithm>

#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Dynamics/b2TraversalStack.h"

namespace
{
b2ContactFilter s_DefaultFilter;
b2ContactListener s_DefaultListener;

void Unlink(b2RigidBody* body, b2ContactLink* link)
{
    if (link->previous != nullptr)
        link->previous->next = link->next;
    if (link->next != nullptr)
        link->next->previous = link->previous;
    if (body->contactLinks == link)
        body->contactLinks = link->next;
}

void HangAtHead(b2RigidBody* body, b2ContactLink* link)
{
    link->previous = nullptr;
    link->next = body->contactLinks;
    if (body->contactLinks != nullptr)
        body->contactLinks->previous = link;
    body->contactLinks = link;
}
} // namespace

bool b2ContactFilter::ShouldPairCollide(b2ShapeInstance* instanceA, b2ShapeInstance* instanceB)
{
    const b2CollisionFilter& a = instanceA->filter;
    const b2CollisionFilter& b = instanceB->filter;
    if (a.groupIndex == b.groupIndex && a.groupIndex != 0)
        return a.groupIndex > 0;
    return (a.maskBits & b.categoryBits) != 0 && (a.categoryBits & b.maskBits) != 0;
}

bool ComparePairs(const b2ProxyPair& a, const b2ProxyPair& b)
{
    if (a.proxyIdA != b.proxyIdA)
        return a.proxyIdA < b.proxyIdA;
    return a.proxyIdB < b.proxyIdB;
}

b2ContactManager::b2ContactManager() : filter(&s_DefaultFilter), listener(&s_DefaultListener) {}

void b2ContactManager::UpdateContacts()
{
    b2Contact* contact = contactList;
    while (contact != nullptr)
    {
        b2Contact* next = contact->next;
        b2ShapeInstance* instanceA = contact->instanceA;
        b2ShapeInstance* instanceB = contact->instanceB;
        b2RigidBody* bodyA = instanceA->body;
        b2RigidBody* bodyB = instanceB->body;
        if ((contact->flags & b2ContactNeedsFiltering) != 0)
        {
            if (!bodyB->ShouldBodiesCollide(bodyA) ||
                (filter != nullptr && !filter->ShouldPairCollide(instanceA, instanceB)))
            {
                DestroyContact(contact);
                contact = next;
                continue;
            }
            contact->flags &= ~b2ContactNeedsFiltering;
        }
        if (!bodyA->IsAwakeAndMoving() && !bodyB->IsAwakeAndMoving())
        {
            contact = next;
            continue;
        }
        const int proxyA = instanceA->proxies[contact->childA].proxyId;
        const int proxyB = instanceB->proxies[contact->childB].proxyId;
        if (!b2Overlap(broadPhase.GetFatBox(proxyA), broadPhase.GetFatBox(proxyB)))
        {
            DestroyContact(contact);
            contact = next;
            continue;
        }
        UpdateContact(contact, listener);
        contact = next;
    }
}

void b2ContactManager::GatherNewContacts()
{
    broadPhase.ClearPairs();
    const b2AabbTree& tree = broadPhase.GetTree();
    for (int m = 0; m < broadPhase.GetMoveCount(); m++)
    {
        const int queryProxy = broadPhase.GetMoveBuffer()[m];
        if (queryProxy == -1)
            continue;
        broadPhase.SetQueryProxy(queryProxy);
        b2WalkLeavesOverlapping(tree, broadPhase.GetFatBox(queryProxy),
                                [this](int id)
                                {
                                    broadPhase.CollectPair(id);
                                    return true;
                                });
    }
    broadPhase.ClearMoveBuffer();

    b2ProxyPair* pairs = broadPhase.GetPairs();
    const int pairCount = broadPhase.GetPairCount();
    std::sort(pairs, pairs + pairCount, ComparePairs);
    for (int i = 0; i < pairCount; i++)
    {
        if (i > 0 && pairs[i].proxyIdA == pairs[i - 1].proxyIdA && pairs[i].proxyIdB == pairs[i - 1].proxyIdB)
            continue;
        CreateContactForPair(static_cast<b2ShapeProxy*>(broadPhase.GetUserData(pairs[i].proxyIdA)),
                             static_cast<b2ShapeProxy*>(broadPhase.GetUserData(pairs[i].proxyIdB)));
    }
}

void b2ContactManager::FlushMovedProxies()
{
    m_CreationSuppressed = true;
    GatherNewContacts();
    m_CreationSuppressed = false;
}

void b2ContactManager::CreateContactForPair(b2ShapeProxy* proxyA, b2ShapeProxy* proxyB)
{
    if (m_CreationSuppressed)
        return;
    b2ShapeInstance* instanceA = proxyA->instance;
    b2ShapeInstance* instanceB = proxyB->instance;
    const int childA = proxyA->childIndex;
    const int childB = proxyB->childIndex;
    b2RigidBody* bodyA = instanceA->body;
    b2RigidBody* bodyB = instanceB->body;
    if (bodyA == bodyB)
        return;
    for (b2ContactLink* link = bodyB->contactLinks; link != nullptr; link = link->next)
    {
        if (link->other != bodyA)
            continue;
        const b2Contact* c = link->contact;
        if ((c->instanceA == instanceA && c->childA == childA && c->instanceB == instanceB && c->childB == childB) ||
            (c->instanceA == instanceB && c->childA == childB && c->instanceB == instanceA && c->childB == childA))
            return;
    }
    if (!bodyB->ShouldBodiesCollide(bodyA))
        return;
    if (filter != nullptr && !filter->ShouldPairCollide(instanceA, instanceB))
        return;

    b2Contact* contact = CreateContact(instanceA, childA, instanceB, childB, allocator);
    if (contact == nullptr)
        return;
    contact->previous = nullptr;
    contact->next = contactList;
    if (contactList != nullptr)
        contactList->previous = contact;
    contactList = contact;

    b2RigidBody* first = contact->instanceA->body;
    b2RigidBody* second = contact->instanceB->body;
    contact->linkA.contact = contact;
    contact->linkA.other = second;
    HangAtHead(first, &contact->linkA);
    contact->linkB.contact = contact;
    contact->linkB.other = first;
    HangAtHead(second, &contact->linkB);

    // A trigger on a static body wakes what enters it; one carried by a moving body does not.
    const bool sensorA = contact->instanceA->sensor;
    const bool sensorB = contact->instanceB->sensor;
    if ((!sensorA && !sensorB) || (sensorA && first->kind == b2BodyKind::Static) ||
        (sensorB && second->kind == b2BodyKind::Static))
    {
        WakeBody(first);
        WakeBody(second);
    }
    contactCount++;
}

void b2ContactManager::DestroyContact(b2Contact* contact)
{
    if (listener != nullptr && (contact->flags & b2ContactTouching) != 0)
        listener->ContactEnded(contact);
    if (contact->previous != nullptr)
        contact->previous->next = contact->next;
    if (contact->next != nullptr)
        contact->next->previous = contact->previous;
    if (contactList == contact)
        contactList = contact->next;
    Unlink(contact->instanceA->body, &contact->linkA);
    Unlink(contact->instanceB->body, &contact->linkB);
    ReleaseContact(contact, allocator);
    contactCount--;
}
