#pragma once
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Components/ColliderPairKey.h"
#include "Runtime/Physics2D/Contacts/b2ContactListener.h"

class Collider2D;
class Rigidbody2D;

// Where a collider pair stands between two report passes. In a queued report the same field is the
// report's kind (enter, exit, stay), or dropped once a callback cancelled it.
enum ColliderPairState : int32_t
{
    kPairDropped = 0,
    kPairEntered = 1,
    kPairExiting = 2,
    kPairEnteredAndExited = 3,
    kPairStaying = 4,
    kPairExitRequested = 5,
};

// One collider pair's touch, folded from the solver's child contacts; the queue holds copies. The
// relative velocity is B's body's minus A's at the first contact point.
struct ColliderPairRecord
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    b2WorldContactManifold worldManifold;
    b2Vector2 relativeVelocity;
    int32_t state = kPairDropped;
    // 1 while the report is sent to A's side.
    uint8_t perspective = 0;
    uint8_t trigger = 0;
    // An enter has been queued for the pair.
    uint8_t delivered = 0;
    uint8_t enabled = 0;
};
using PendingCollisionReport = ColliderPairRecord;

// The 2D world's contact listener: it folds the child contacts of each collider pair into one record
// and, after every fixed step, turns the records into the 2D collision and trigger messages. Main
// thread; the contact calls come inside the step, the report pass after it.
class CollisionListener2D final : public b2ContactListener
{
public:
    CollisionListener2D();

    void ContactBegan(b2Contact* contact) override;
    void ContactEnded(b2Contact* contact) override;
    void BeforeSolve(b2Contact* contact, const b2ContactManifold& previous) override;

    // Sends the step's messages; the caller holds the object callback guard.
    void ReportCollisionCallbacks();
    // Gives every live record of the collider the state and cancels its queued reports.
    void SetPairStateOfCollider(const Collider2D* collider, ColliderPairState state);
    void ForgetCollider(const Collider2D* collider);
    void ForgetRigidbody(const Rigidbody2D* rigidbody);

    const ColliderPairRecord* FindPair(const Collider2D* a, const Collider2D* b) const;

private:
    using PairMap = google::dense_hash_map<ColliderPairKey, ColliderPairRecord, ColliderPairKeyHash>;

    void QueueReports();
    void SendReport(size_t index);
    void CancelReports(const void* colliderOrBody, bool byBody);

    PairMap m_Pairs;
    dynamic_array<PendingCollisionReport> m_Reports;
};

// The world state's listener, or null outside its span.
CollisionListener2D* GetCollisionListener2D();
