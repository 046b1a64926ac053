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

    static constexpr pravix::TextConstant<"boost"> BoostSprite{};
    static constexpr pravix::TextConstant<"boost"> BoostSound{};
    static constexpr pravix::TextConstant<"formation"> FormationSprite{};
    static constexpr pravix::TextConstant<"guard_boost"> GuardSprite{};
    static constexpr pravix::TextConstant<"guard"> GuardSound{};
    static constexpr pravix::TextConstant<"evade"> EvasionSound{};

    // Run on the effect, so that it stops with it.
    pravix::Routine Show(GridUnit* unit, pravix::Ref<TessalyEngine::GameObject>* kept) const;
};
} // namespace Game
