#include "Runtime/ParticleSystem/ParticleSystemMessages.h"

#include <algorithm>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

namespace
{
void Send(GameObject& target, const MessageDef& message, GameObject* argument)
{
    MessageData data;
    data.type = GameObject::GetStaticTypeRecord();
    data.value = reinterpret_cast<intptr_t>(argument);
    target.SendMessageToComponents(message, &data);
}
} // namespace

void SortParticleCollisionEvents(dynamic_array<ParticleCollisionEvent>& events)
{
    std::sort(events.begin(), events.end(),
              [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b)
              { return a.colliderInstanceID < b.colliderInstanceID; });
}

void SendParticleCollisionMessages(const dynamic_array<ParticleCollisionEvent>& events, ParticleSystem& system)
{
    GameObject* systemObject = system.GetGameObjectPtr();
    if (systemObject == nullptr)
        return;
    int32_t handled = 0;
    for (const ParticleCollisionEvent& event : events)
    {
        if (event.colliderInstanceID == handled)
            continue;
        Object* object = InstanceIDToObjectThreadSafe(event.colliderInstanceID, 0);
        if (object == nullptr || !object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
            continue;
        GameObject* colliderObject = static_cast<Tessaly::Component*>(object)->GetGameObjectPtr();
        if (colliderObject == nullptr)
            continue;
        handled = event.colliderInstanceID;
        Send(*systemObject, kOnParticleCollision, colliderObject);
        Send(*colliderObject, kOnParticleCollision, systemObject);
    }
}

void SendParticleTriggerMessage(ParticleSystem& system, ParticleBuffer& particles)
{
    if (GameObject* gameObject = system.GetGameObjectPtr())
    {
        MessageData data;
        gameObject->SendMessageToComponents(kOnParticleTrigger, &data);
    }
    const size_t count = particles.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
        particles.agePercent[i] = std::min(particles.agePercent[i], kDeadAgePercent);
}

void ParticleSystem::SendMessages()
{
    ParticleBuffer& particles = GetParticles();
    const bool collisionMessages = collision.GetEnabled() && collision.collisionMessages;
    if (!collisionMessages && !trigger.GetEnabled())
        return;
    // Scripts must not destroy components from inside these messages.
    const int32_t guard = SetObjectCallbackGuard(kCallbackGuardDisallowDestruction);
    if (collisionMessages)
    {
        SortParticleCollisionEvents(particles.collisionEvents);
        SendParticleCollisionMessages(particles.collisionEvents, *this);
    }
    if (trigger.GetEnabled())
        SendParticleTriggerMessage(*this, particles);
    SetObjectCallbackGuard(guard);
    for (dynamic_array<uint32_t>& list : particles.triggerEventLists)
        list.clear();
}
