#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// A switch on the board that a scene script turns on and off. While on, one routine steps its sprite
// through `frames` and another blinks it; off, it stands still and shown, its frame count back at 0.
class BoardSwitch : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardSwitch, TessalyEngine::PravixBehaviour)
public:
    BoardSwitch() = default;

    PRAVIX_MESSAGE(void, Awake);
    // Safe to call while on: the running routines are stopped first, so each runs once.
    void TurnOn();
    void TurnOff();
    // Started and stopped by name.
    PRAVIX_MESSAGE(pravix::Routine, StepRoutine);
    PRAVIX_MESSAGE(pravix::Routine, BlinkRoutine);

    // The switch's own sprite when the scene leaves it unset.
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(frames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(stepSeconds, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(blinkSeconds, pravix::kFieldPublic, float) = 0.25f;
    // The index in `frames` the sprite shows.
    PRAVIX_FIELD(state, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
