#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"

namespace Game
{
class GridUnit;

// The short visual and sound of a boost's start: after the delay (none below 0), the sprite at the unit's
// model moved by (-0.01, rise), then the sound; kept, when given, receives the spawned object.
struct BoostVisual
{
    float delay;
    pravix::String* sprite;
    float rise;
    pravix::String* sound;
    float volume;

    static pravix::String* BoostSprite() { return pravix::Literal<"boost">(); }
    static pravix::String* BoostSound() { return pravix::Literal<"boost">(); }
    static pravix::String* FormationSprite() { return pravix::Literal<"formation">(); }
    static pravix::String* GuardSprite() { return pravix::Literal<"guard_boost">(); }
    static pravix::String* GuardSound() { return pravix::Literal<"guard">(); }
    static pravix::String* EvasionSound() { return pravix::Literal<"evade">(); }

    // Run on the effect, so that it stops with it.
    pravix::Routine Show(GridUnit* unit, pravix::Ref<TessalyEngine::GameObject>* kept) const;
};
} // namespace Game
