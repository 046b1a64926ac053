#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.ParticleProbe: logs the particle messages its object receives, "<object>: particle collision with
// <other object>" and "<object>: particle trigger", so that a player run shows when particles hit a collider
// and when a trigger callback ran.
class ParticleProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ParticleProbe, TessalyEngine::PravixBehaviour)
public:
    ParticleProbe() = default;

    PRAVIX_MESSAGE(void, OnParticleCollision, TessalyEngine::GameObject* other);
    PRAVIX_MESSAGE(void, OnParticleTrigger);
};
} // namespace Game
