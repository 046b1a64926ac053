#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/ParticleSystem/Buffer/ParticleCollisionEvent.h"

class ParticleBuffer;
class ParticleSystem;

// The scripts' particle messages, sent on the main thread after an update.

// By collider instance ID, ascending; events of one collider end up side by side in no set order.
void SortParticleCollisionEvents(dynamic_array<ParticleCollisionEvent>& events);
// One "OnParticleCollision" per live collider of the sorted events to the system's game object (with the
// collider's game object) and one to the collider's game object (with the system's).
void SendParticleCollisionMessages(const dynamic_array<ParticleCollisionEvent>& events, ParticleSystem& system);
// "OnParticleTrigger" to the system's game object; after it no age passes just beyond the end of life,
// except that a particle a handler killed stays dead.
void SendParticleTriggerMessage(ParticleSystem& system, ParticleBuffer& particles);
