#pragma once
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/Transform/Transform.h"

namespace particletests
{
// A particle system on a game object of its own with a transform, active unless asked otherwise.
inline ParticleSystem* NewParticleSystem(bool active = true)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*system);
    if (active)
        gameObject->Activate();
    return system;
}

// Destroys a game object with its components, the last first.
inline void DestroyWithComponents(GameObject* gameObject)
{
    gameObject->MarkBeingDestroyed();
    while (gameObject->GetComponentCount() != 0)
    {
        Tessaly::Component* component = &gameObject->GetComponentAtIndex(0);
        gameObject->RemoveComponentAtIndex(0);
        Object::DestroyAndFree(component);
    }
    Object::DestroyAndFree(gameObject);
}

// Destroys the system's game object with its components.
inline void DestroyParticleSystem(ParticleSystem* system)
{
    DestroyWithComponents(system->GetGameObjectPtr());
}

// Appends particles at rest at the origin, each living lifetime seconds.
inline void AddParticles(ParticleBuffer& particles, size_t count, float lifetime)
{
    const size_t first = particles.GetParticleCount();
    particles.Reserve((first + count + 31) & ~size_t(31));
    particles.Resize(first + count);
    for (size_t i = first; i < first + count; ++i)
    {
        particles.position.x[i] = particles.position.y[i] = particles.position.z[i] = 0;
        particles.velocity.x[i] = particles.velocity.y[i] = particles.velocity.z[i] = 0;
        particles.animatedVelocity.x[i] = particles.animatedVelocity.y[i] = particles.animatedVelocity.z[i] = 0;
        particles.rotation.z[i] = 0;
        particles.size.x[i] = 1;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.randomSeed[i] = static_cast<uint32_t>(i);
        particles.agePercent[i] = 0;
        particles.invStartLifetime[i] = 1.0f / lifetime;
    }
}
} // namespace particletests
