#include "Runtime/Physics2D/Components/CollisionListener2D.h"

#include <cstdint>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace collisionlistener2ddetail
{
Collider2D* ColliderOf(const b2ShapeInstance* instance)
{
    return static_cast<Collider2D*>(instance->userData);
}

Rigidbody2D* RigidbodyOf(const b2ShapeInstance* instance)
{
    return static_cast<Rigidbody2D*>(instance->body->userData);
}

bool IsLive(const Collider2D& collider)
{
    GameObject* gameObject = collider.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy() && collider.GetEnabled();
}

// A side without a rigid body, or with a sleeping one, is asleep.
bool SideAwake(const Rigidbody2D* rigidbody)
{
    return rigidbody != nullptr && !rigidbody->IsBodySleeping2D();
}

b2Vector2 PointVelocity(const b2RigidBody& body, b2Vector2 point)
{
    return body.linearVelocity + b2Cross(body.angularVelocity, point - body.sweep.c);
}

const b2RigidBody* BodyOf(const Rigidbody2D* rigidbody)
{
    const b2RigidBody* body = rigidbody != nullptr ? rigidbody->GetBody() : nullptr;
    return body != nullptr ? body : GetGroundBody2D();
}

const MessageDef& MessageFor(const PendingCollisionReport& report)
{
    if (report.trigger != 0)
        return report.state == kPairEntered ? kOnTriggerEnter2D
                                            : (report.state == kPairExiting ? kOnTriggerExit2D : kOnTriggerStay2D);
    return report.state == kPairEntered ? kOnCollisionEnter2D
                                        : (report.state == kPairExiting ? kOnCollisionExit2D : kOnCollisionStay2D);
}
} // namespace collisionlistener2ddetail

namespace cl2d = collisionlistener2ddetail;

CollisionListener2D::CollisionListener2D() : m_Reports(MemLabel(kMemDynamicArray))
{
    SetColliderPairMapKeys(m_Pairs);
}

const ColliderPairRecord* CollisionListener2D::FindPair(const Collider2D* a, const Collider2D* b) const
{
    const auto found = m_Pairs.find(MakeColliderPairKey(a, b));
    return found != m_Pairs.end() ? &found->second : nullptr;
}

void CollisionListener2D::ContactBegan(b2Contact* contact)
{
    Collider2D* colliderA = cl2d::ColliderOf(contact->instanceA);
    Collider2D* colliderB = cl2d::ColliderOf(contact->instanceB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    const uint8_t enabled = (contact->flags & b2ContactEnabled) != 0 ? 1 : 0;
    auto found = m_Pairs.find(MakeColliderPairKey(colliderA, colliderB));
    bool resumed = false;
    if (found == m_Pairs.end())
        found = m_Pairs.insert({MakeColliderPairKey(colliderA, colliderB), ColliderPairRecord()}).first;
    else if (found->second.state == kPairEntered || found->second.state == kPairStaying)
    {
        found->second.enabled = enabled;
        found->second.touchCount++;
        return;
    }
    else
        resumed = found->second.state == kPairExitRequested;
    // Shapes rebuilt within a step leave an exit request that the new touch turns back into a stay.
    ColliderPairRecord& record = found->second;
    if (!resumed)
        record.delivered = 0;
    record.enabled = enabled;
    record.touchCount = 1;
    record.rigidbodyA = cl2d::RigidbodyOf(contact->instanceA);
    record.rigidbodyB = cl2d::RigidbodyOf(contact->instanceB);
    record.colliderA = colliderA;
    record.colliderB = colliderB;
    record.perspective = 0;
    record.trigger = contact->instanceA->sensor || contact->instanceB->sensor ? 1 : 0;
    record.pointCount = 0;
    record.relativeVelocity = b2Vector2(0.0f, 0.0f);
    record.state = resumed ? kPairStaying : kPairEntered;
}

void CollisionListener2D::ContactEnded(b2Contact* contact)
{
    contact->flags |= b2ContactEnabled;
    Collider2D* colliderA = cl2d::ColliderOf(contact->instanceA);
    Collider2D* colliderB = cl2d::ColliderOf(contact->instanceB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    const auto found = m_Pairs.find(MakeColliderPairKey(colliderA, colliderB));
    if (found == m_Pairs.end())
        return;
    ColliderPairRecord& record = found->second;
    if (--record.touchCount > 0)
        return;
    if (!cl2d::IsLive(*colliderA) || !cl2d::IsLive(*colliderB))
        record.state = kPairDropped;
    else if (record.state != kPairDropped && record.state != kPairExitRequested)
        record.state = record.delivered != 0 ? kPairExiting : kPairEnteredAndExited;
}

void CollisionListener2D::BeforeSolve(b2Contact* contact, const b2ContactManifold&)
{
    Collider2D* colliderA = cl2d::ColliderOf(contact->instanceA);
    Collider2D* colliderB = cl2d::ColliderOf(contact->instanceB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    const auto found = m_Pairs.find(MakeColliderPairKey(colliderA, colliderB));
    if (found == m_Pairs.end())
        return;
    ColliderPairRecord& record = found->second;
    record.enabled = (contact->flags & b2ContactEnabled) != 0 ? 1 : 0;
    if (record.state != kPairEntered && record.state != kPairStaying && record.state != kPairExitRequested)
        return;
    record.pointCount = contact->manifold.pointCount;
    BuildWorldManifold(&record.worldManifold, contact->manifold, contact->instanceA->body->transform, contact->radiusA,
                       contact->instanceB->body->transform, contact->radiusB);
    const b2RigidBody* bodyA = cl2d::BodyOf(record.rigidbodyA);
    const b2RigidBody* bodyB = cl2d::BodyOf(record.rigidbodyB);
    if (bodyA == nullptr || bodyB == nullptr)
        return;
    const b2Vector2 point = record.worldManifold.points[0];
    record.relativeVelocity = cl2d::PointVelocity(*bodyB, point) - cl2d::PointVelocity(*bodyA, point);
}

void CollisionListener2D::QueueReports()
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
    {
        ColliderPairRecord& record = it->second;
        switch (record.state)
        {
        case kPairEntered:
        case kPairStaying:
            record.delivered = 1;
            if (record.state == kPairEntered || cl2d::SideAwake(record.rigidbodyA) ||
                cl2d::SideAwake(record.rigidbodyB))
                m_Reports.push_back(record);
            record.state = kPairStaying;
            break;
        case kPairEnteredAndExited:
            record.state = kPairEntered;
            m_Reports.push_back(record);
            [[fallthrough]];
        case kPairExiting:
        case kPairExitRequested:
            record.state = kPairExiting;
            m_Reports.push_back(record);
            m_Pairs.erase(it);
            break;
        default:
            m_Pairs.erase(it);
            break;
        }
    }
}

void CollisionListener2D::SendReport(size_t index)
{
    // A callback may cancel the report, so it is read again before every send.
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    const bool changeStops = settings != nullptr && settings->GetChangeStopsCallbacks();
    const PendingCollisionReport initial = m_Reports[index];
    const MessageDef& message = cl2d::MessageFor(initial);
    const ClassTypeRecord* collisionType = FindTypeByName("Collision2D");
    const ClassTypeRecord* colliderType = Collider2D::GetStaticTypeRecord();

    struct Send
    {
        GameObject* target;
        uint8_t perspective;
        Collider2D* other;
    };
    const auto sameObject = [](const Rigidbody2D* rigidbody, const Collider2D* collider)
    { return rigidbody != nullptr && rigidbody->GetGameObjectPtr() == collider->GetGameObjectPtr(); };
    const Send sends[4] = {
        {initial.rigidbodyA != nullptr ? initial.rigidbodyA->GetGameObjectPtr() : nullptr, 1, initial.colliderB},
        {sameObject(initial.rigidbodyA, initial.colliderA) ? nullptr : initial.colliderA->GetGameObjectPtr(), 1,
         initial.colliderB},
        {initial.rigidbodyB != nullptr ? initial.rigidbodyB->GetGameObjectPtr() : nullptr, 0, initial.colliderA},
        {sameObject(initial.rigidbodyB, initial.colliderB) ? nullptr : initial.colliderB->GetGameObjectPtr(), 0,
         initial.colliderA},
    };
    for (const Send& send : sends)
    {
        if (send.target == nullptr)
            continue;
        PendingCollisionReport& report = m_Reports[index];
        report.perspective = send.perspective;
        MessageData data;
        if (initial.trigger != 0)
        {
            data.type = colliderType;
            data.value = reinterpret_cast<intptr_t>(send.other);
        }
        else
        {
            data.type = collisionType;
            data.value = reinterpret_cast<intptr_t>(&report);
        }
        send.target->SendMessageToComponents(message, &data);
        const int32_t kind = m_Reports[index].state;
        if (changeStops && (kind == kPairDropped || kind == kPairExitRequested))
            return;
    }
}

void CollisionListener2D::ReportCollisionCallbacks()
{
    QueueReports();
    for (size_t i = 0; i < m_Reports.size(); i++)
    {
        if (m_Reports[i].state != kPairDropped)
            SendReport(i);
    }
    m_Reports.clear();
}

void CollisionListener2D::CancelReports(const void* colliderOrBody, bool byBody)
{
    for (PendingCollisionReport& report : m_Reports)
    {
        const bool involved = byBody ? (report.rigidbodyA == colliderOrBody || report.rigidbodyB == colliderOrBody)
                                     : (report.colliderA == colliderOrBody || report.colliderB == colliderOrBody);
        if (involved)
            report.state = kPairDropped;
    }
}

void CollisionListener2D::SetPairStateOfCollider(const Collider2D* collider, ColliderPairState state)
{
    for (auto& [key, record] : m_Pairs)
    {
        if ((key.first == collider || key.second == collider) && record.state != kPairDropped)
            record.state = state;
    }
    CancelReports(collider, false);
}

void CollisionListener2D::ForgetCollider(const Collider2D* collider)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
    {
        if (it->first.first == collider || it->first.second == collider)
            m_Pairs.erase(it);
    }
    CancelReports(collider, false);
}

void CollisionListener2D::ForgetRigidbody(const Rigidbody2D* rigidbody)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
    {
        if (it->second.rigidbodyA == rigidbody || it->second.rigidbodyB == rigidbody)
            m_Pairs.erase(it);
    }
    CancelReports(rigidbody, true);
}
