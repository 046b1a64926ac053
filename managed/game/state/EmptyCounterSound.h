#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class CountdownMarker;

// Plays a sound once, half a second late, when the countdown beside it has no rounds left.
class EmptyCounterSound : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EmptyCounterSound, TessalyEngine::PravixBehaviour)
public:
    EmptyCounterSound() = default;

    static constexpr pravix::TextConstant<"countdown_empty"> EmptySound{};
    static constexpr float kVolume = 0.6f;
    static constexpr float kDelay = 0.5f;

    // Takes the countdown of the same object.
    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Update);

    pravix::Ref<CountdownMarker> counter;
    PRAVIX_FIELD(played, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
