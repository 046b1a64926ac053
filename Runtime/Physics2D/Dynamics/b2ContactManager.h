#pragma once
#include <cstdint>

#include "Runtime/Physics2D/Collision/b2BroadPhase.h"

class b2Contact;
class b2ContactFilter;
class b2ContactListener;
class b2SmallBlockAllocator;
struct b2ShapeProxy;

// Keeps the world's contacts in step with the broad phase: overlapping proxy pairs that the body
// rules and the filter accept become contacts, contacts update once a step, and contacts whose fat
// boxes part are destroyed.
class b2ContactManager
{
public:
    b2ContactManager();
    b2ContactManager(const b2ContactManager&) = delete;
    b2ContactManager& operator=(const b2ContactManager&) = delete;

    void UpdateContacts();
    // Pairs every proxy recorded as moved with the proxies its fat box overlaps.
    void GatherNewContacts();
    // Empties the moved-proxy record without creating a contact.
    void FlushMovedProxies();
    void CreateContactForPair(b2ShapeProxy* proxyA, b2ShapeProxy* proxyB);
    void DestroyContact(b2Contact* contact);

    b2BroadPhase broadPhase;
    // Newest first.
    b2Contact* contactList = nullptr;
    int32_t contactCount = 0;
    b2ContactFilter* filter;
    // May be null.
    b2ContactListener* listener;
    b2SmallBlockAllocator* allocator = nullptr;

private:
    bool m_CreationSuppressed = false;
};

// Ids in ascending order of the first proxy, then the second.
bool ComparePairs(const b2ProxyPair& a, const b2ProxyPair& b);
