#pragma once
#include "managed/engine/Component.h"

namespace TessalyEngine
{
// TessalyEngine.ParticleSystem: the scripts' handle on a particle system, which they only re-weight
// against gravity.
class ParticleSystem : public Component
{
    PRAVIX_OBJECT(ParticleSystem, Component)
public:
    ParticleSystem() = default;

    void SetGravityModifier(float value);
};
} // namespace TessalyEngine
