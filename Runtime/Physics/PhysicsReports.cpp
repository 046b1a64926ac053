#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/PhysX/SimulationEventCallback.h"

#include "Platform/PhysX/RigidActor.h"
#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/Rigidbody.h"

namespace physicsreportsdetail
{
constexpr int32_t kHandlesTriggerStay = 0x200;
constexpr uint32_t kContactRoom = 64;

// The game object that speaks for a collider: its body's, else its own.
GameObject& BodyOrColliderObject(Collider& collider)
{
    Rigidbody* body = collider.GetAttachedRigidbody();
    return body != nullptr ? body->GetGameObject() : collider.GetGameObject();
}

bool IsLive(const Collider* collider, int32_t instanceID)
{
    return collider != nullptr && FindLiveObject(instanceID) == collider;
}

bool HandlesStay(GameObject& gameObject)
{
    return (gameObject.GetSupportedMessages() & kHandlesTriggerStay) != 0;
}

void SendToGameObject(GameObject& gameObject, const MessageDef& message, MessageData& data)
{
    gameObject.SendMessageToComponents(message, &data);
}

// Restores the callback guard on every way out of the message loops.
class CallbackGuardScope
{
public:
    explicit CallbackGuardScope(int32_t value) : m_Previous(SetObjectCallbackGuard(value)) {}
    CallbackGuardScope(const CallbackGuardScope&) = delete;
    CallbackGuardScope& operator=(const CallbackGuardScope&) = delete;
    ~CallbackGuardScope() { SetObjectCallbackGuard(m_Previous); }

private:
    int32_t m_Previous;
};
} // namespace physicsreportsdetail

namespace prd = physicsreportsdetail;

class PhysicsReports::EngineCallback final : public physx::PxSimulationEventCallback
{
public:
    explicit EngineCallback(PhysicsReports& reports) : m_Reports(reports) {}
    void OnConstraintBreak(void**, uint32_t) override {}
    void OnWake(physx::RigidActor**, uint32_t) override {}
    void OnSleep(physx::RigidActor**, uint32_t) override {}
    void OnContact(const physx::ContactPairHeader& header, const physx::ContactPair* pairs, uint32_t count) override
    {
        m_Reports.OnContact(header, pairs, count);
    }
    void OnTrigger(physx::TriggerPair* pairs, uint32_t count) override { m_Reports.OnTrigger(pairs, count); }

private:
    PhysicsReports& m_Reports;
};

PhysicsReports::PhysicsReports() : m_EngineCallback(std::make_unique<EngineCallback>(*this)) {}

PhysicsReports::~PhysicsReports() = default;

physx::PxSimulationEventCallback& PhysicsReports::GetEngineCallback()
{
    return *m_EngineCallback;
}

PhysicsReports::TriggerPairEntry* PhysicsReports::TriggerPairMap::Mark(const PairKey& key)
{
    auto found = pairs.find(key);
    if (found == pairs.end() || found->second.removed)
        return nullptr;
    found->second.removed = true;
    removals.push_back(key);
    return &found->second;
}

template <class Matches> void PhysicsReports::TriggerPairMap::MarkWhere(Matches&& matches)
{
    for (auto& [key, entry] : pairs)
    {
        if (!entry.removed && matches(entry))
        {
            entry.removed = true;
            removals.push_back(key);
        }
    }
}

void PhysicsReports::TriggerPairMap::Erase()
{
    for (const PairKey& key : removals)
    {
        auto found = pairs.find(key);
        if (found != pairs.end() && found->second.removed)
            pairs.erase(found);
    }
    removals.clear();
}

void PhysicsReports::OnTrigger(physx::TriggerPair* pairs, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
    {
        const physx::TriggerPair& pair = pairs[i];
        Collider* trigger = nullptr;
        Collider* other = nullptr;
        int32_t triggerID = 0, otherID = 0;
        if ((pair.flags & (physx::kRemovedShapeTrigger | physx::kRemovedShapeOther)) != 0)
        {
            // A removed shape's user data may be gone: the colliders come from the pair records.
            const PairKey key(pair.triggerShape, pair.otherShape);
            const TriggerPairEntry* stay = m_StayPairs.Mark(key);
            const TriggerPairEntry* silent = m_SilentPairs.Mark(key);
            const TriggerPairEntry* entry = silent != nullptr ? silent : stay;
            if (entry == nullptr)
                continue;
            trigger = entry->trigger;
            other = entry->other;
            triggerID = entry->triggerID;
            otherID = entry->otherID;
        }
        else
        {
            trigger = static_cast<Collider*>(pair.triggerShape->userData);
            other = static_cast<Collider*>(pair.otherShape->userData);
            triggerID = trigger != nullptr ? trigger->GetInstanceID() : 0;
            otherID = other != nullptr ? other->GetInstanceID() : 0;
        }
        m_TriggerEvents.push_back({pair.status, trigger, other, triggerID, otherID});
    }
}

void PhysicsReports::OnContact(const physx::ContactPairHeader& header, const physx::ContactPair* pairs, uint32_t count)
{
    if ((header.flags & (physx::kRemovedActor0 | physx::kRemovedActor1)) != 0)
        return;
    physx::ContactPairPoint points[prd::kContactRoom];
    for (uint32_t i = 0; i < count; i++)
    {
        const physx::ContactPair& pair = pairs[i];
        if ((pair.flags & (physx::kRemovedShape0 | physx::kRemovedShape1)) != 0)
            continue;
        if (m_CollisionCount == m_Collisions.size())
            m_Collisions.emplace_back();
        Collision& collision = m_Collisions[m_CollisionCount++];
        std::vector<CollisionContactPoint> contacts = std::move(collision.contacts);
        contacts.clear();
        collision = Collision{};
        collision.contacts = std::move(contacts);
        collision.events = static_cast<int32_t>(pair.events);
        collision.rigidbodyA = static_cast<Rigidbody*>(header.actors[0]->userData);
        collision.rigidbodyB = static_cast<Rigidbody*>(header.actors[1]->userData);
        collision.colliderA = static_cast<Collider*>(pair.shapes[0]->userData);
        collision.colliderB = static_cast<Collider*>(pair.shapes[1]->userData);
        const uint32_t extracted = pair.ExtractContacts(points, prd::kContactRoom);
        for (uint32_t p = 0; p < extracted; p++)
        {
            CollisionContactPoint contact;
            contact.thisCollider = collision.colliderA;
            contact.otherCollider = collision.colliderB;
            contact.point = FromPhysics(points[p].position);
            contact.normal = FromPhysics(points[p].normal);
            contact.separation = points[p].separation;
            collision.contacts.push_back(contact);
            if ((pair.flags & physx::kHasImpulses) != 0)
                collision.impulse = collision.impulse + FromPhysics(points[p].impulse);
        }
        // The velocities the pair met with, not what the solver left of them.
        collision.relativeVelocity = FromPhysics(header.preSolverVelocities[0] - header.preSolverVelocities[1]);
    }
}

void PhysicsReports::ForgetColliderTriggerPairs(Collider& collider)
{
    const auto matches = [&collider](const TriggerPairEntry& entry)
    { return entry.trigger == &collider || entry.other == &collider; };
    m_StayPairs.MarkWhere(matches);
    m_SilentPairs.MarkWhere(matches);
}

void PhysicsReports::ForgetRigidbodyTriggerPairs(Rigidbody& body)
{
    const auto matches = [&body](const TriggerPairEntry& entry)
    {
        return (entry.trigger != nullptr && entry.trigger->GetAttachedRigidbody() == &body) ||
               (entry.other != nullptr && entry.other->GetAttachedRigidbody() == &body);
    };
    m_StayPairs.MarkWhere(matches);
    m_SilentPairs.MarkWhere(matches);
}

void PhysicsReports::PromoteWhere(bool (*matches)(const TriggerPairEntry&, const void*), const void* subject)
{
    for (const auto& [key, entry] : m_SilentPairs.pairs)
    {
        if (entry.removed || entry.trigger == nullptr || entry.other == nullptr || !matches(entry, subject))
            continue;
        const PairKey current(entry.trigger->GetShape(), entry.other->GetShape());
        m_StayPairs.pairs[current] = {false, entry.trigger, entry.other, entry.triggerID, entry.otherID};
    }
}

void PhysicsReports::PromoteColliderTriggerPairs(Collider& collider)
{
    PromoteWhere([](const TriggerPairEntry& entry, const void* subject)
                 { return entry.trigger == subject || entry.other == subject; },
                 &collider);
}

void PhysicsReports::PromoteRigidbodyTriggerPairs(Rigidbody& body)
{
    PromoteWhere(
        [](const TriggerPairEntry& entry, const void* subject)
        { return entry.trigger->GetAttachedRigidbody() == subject || entry.other->GetAttachedRigidbody() == subject; },
        &body);
}

void PhysicsReports::SendTriggerMessage(Collider& trigger, Collider& other, const MessageDef& message)
{
    const ClassTypeRecord* colliderType = Collider::GetStaticTypeRecord();
    MessageData otherArgument;
    otherArgument.type = colliderType;
    otherArgument.value = reinterpret_cast<intptr_t>(&other);
    MessageData triggerArgument;
    triggerArgument.type = colliderType;
    triggerArgument.value = reinterpret_cast<intptr_t>(&trigger);

    prd::SendToGameObject(trigger.GetGameObject(), message, otherArgument);
    GameObject& otherTarget = prd::BodyOrColliderObject(other);
    prd::SendToGameObject(otherTarget, message, triggerArgument);
    if (&otherTarget != &other.GetGameObject() && other.GetIsTrigger())
        prd::SendToGameObject(other.GetGameObject(), message, triggerArgument);
    GameObject& triggerTarget = prd::BodyOrColliderObject(trigger);
    if (&triggerTarget != &trigger.GetGameObject())
        prd::SendToGameObject(triggerTarget, message, otherArgument);
}

void PhysicsReports::ProcessTriggerEvents()
{
    for (const TriggerEvent& event : m_TriggerEvents)
    {
        if (!prd::IsLive(event.trigger, event.triggerID) || !prd::IsLive(event.other, event.otherID))
            continue;
        physx::Shape* triggerShape = event.trigger->GetShape();
        physx::Shape* otherShape = event.other->GetShape();
        if (triggerShape == nullptr || otherShape == nullptr)
            continue;
        const PairKey key(triggerShape, otherShape);
        const MessageDef* message = nullptr;
        if (event.status == kTouchLost)
        {
            message = &kOnTriggerExit;
            m_StayPairs.Mark(key);
            m_SilentPairs.Mark(key);
        }
        else if (event.status == kTouchFound)
        {
            message = &kOnTriggerEnter;
            const bool stays = prd::HandlesStay(event.trigger->GetGameObject()) ||
                               prd::HandlesStay(event.other->GetGameObject()) ||
                               prd::HandlesStay(prd::BodyOrColliderObject(*event.other)) ||
                               prd::HandlesStay(prd::BodyOrColliderObject(*event.trigger));
            (stays ? m_StayPairs : m_SilentPairs).pairs[key] = {false, event.trigger, event.other, event.triggerID,
                                                                event.otherID};
        }
        if (message != nullptr)
            SendTriggerMessage(*event.trigger, *event.other, *message);
    }
    m_TriggerEvents.clear();
}

void PhysicsReports::ProcessTriggerStay()
{
    // A stay handler may add or drop pairs of its own colliders; the walk goes over the keys it began with.
    m_StayKeys.clear();
    for (const auto& [key, entry] : m_StayPairs.pairs)
        m_StayKeys.push_back(key);
    for (const PairKey& key : m_StayKeys)
    {
        auto found = m_StayPairs.pairs.find(key);
        if (found == m_StayPairs.pairs.end() || found->second.removed)
            continue;
        TriggerPairEntry& entry = found->second;
        if (entry.trigger != nullptr && entry.other != nullptr && entry.trigger->GetShape() == key.first &&
            entry.other->GetShape() == key.second && key.first != nullptr && key.second != nullptr)
            SendTriggerMessage(*entry.trigger, *entry.other, kOnTriggerStay);
        else
            m_StayPairs.Mark(key);
    }
}

void PhysicsReports::ProcessCollisionEvents()
{
    const ClassTypeRecord* collisionType = FindTypeByName("Collision");
    for (size_t c = 0; c < m_CollisionCount; ++c)
    {
        Collision& collision = m_Collisions[c];
        const MessageDef* messages[3];
        int messageCount = 0;
        if ((collision.events & kTouchFound) != 0)
            messages[messageCount++] = &kOnCollisionEnter;
        if ((collision.events & kTouchLost) != 0)
            messages[messageCount++] = &kOnCollisionExit;
        if ((collision.events & kTouchPersists) != 0)
            messages[messageCount++] = &kOnCollisionStay;
        for (int m = 0; m < messageCount; m++)
        {
            MessageData data;
            data.type = collisionType;
            data.value = reinterpret_cast<intptr_t>(&collision);
            collision.flipped = false;
            if (collision.rigidbodyA != nullptr)
                prd::SendToGameObject(collision.rigidbodyA->GetGameObject(), *messages[m], data);
            else if (collision.colliderA != nullptr)
                prd::SendToGameObject(collision.colliderA->GetGameObject(), *messages[m], data);
            collision.flipped = true;
            if (collision.rigidbodyB != nullptr)
                prd::SendToGameObject(collision.rigidbodyB->GetGameObject(), *messages[m], data);
            else if (collision.colliderB != nullptr)
                prd::SendToGameObject(collision.colliderB->GetGameObject(), *messages[m], data);
        }
    }
    m_CollisionCount = 0;
}

void PhysicsReports::ProcessReports()
{
    {
        prd::CallbackGuardScope guard(kCallbackGuardDisallowDestruction);
        ProcessTriggerEvents();
        ProcessTriggerStay();
        ProcessCollisionEvents();
    }
}

void PhysicsReports::EraseRemovedTriggerPairs()
{
    m_StayPairs.Erase();
    m_SilentPairs.Erase();
}

void PhysicsReports::Clear()
{
    m_StayPairs.pairs.clear();
    m_StayPairs.removals.clear();
    m_SilentPairs.pairs.clear();
    m_SilentPairs.removals.clear();
    m_TriggerEvents.clear();
    m_CollisionCount = 0;
}
