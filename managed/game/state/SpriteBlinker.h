#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Shows a random frame of a numbered sprite set on its object's sprite, again after each random wait of
// whole seconds, from enabling to disabling (eyes that blink, lights that flicker).
class SpriteBlinker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpriteBlinker, TessalyEngine::PravixBehaviour)
public:
    SpriteBlinker() = default;

    // Between the prefix and the frame number.
    static constexpr pravix::TextConstant<"_"> FrameSeparator{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    // One frame and its wait; each loop is a new copy started by name, so stopping by name ends it.
    PRAVIX_MESSAGE(pravix::Routine, BlinkRoutine);

    PRAVIX_FIELD(namePrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Frames 0 to frameCount - 1.
    PRAVIX_FIELD(frameCount, pravix::kFieldPublic, int32_t) = 0;
    // The wait is at least minWait and below maxWait seconds.
    PRAVIX_FIELD(minWait, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(maxWait, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
};
} // namespace Game
