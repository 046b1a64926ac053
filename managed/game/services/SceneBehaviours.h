#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Scrolls its content up and down within 0..800 units, or hands the scroll to its parent.
class ScrollHandler : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ScrollHandler, TessalyEngine::PravixBehaviour)
public:
    ScrollHandler() = default;

    static constexpr float kUnitsPerStep = 10.0f;
    static constexpr float kLowest = 0.0f;
    static constexpr float kHighest = 800.0f;

    PRAVIX_MESSAGE(void, OnScroll, float delta);

    PRAVIX_FIELD(forwardToParent, pravix::kFieldPublic, bool) = false;
};

// Turns its object about its own z axis.
class Spinner : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Spinner, TessalyEngine::PravixBehaviour)
public:
    Spinner() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(degreesPerSecond, pravix::kFieldPublic, float) = 0;
};

// Shows its target only in one pointer input mode; the mouse's mode covers touch as well.
class InputModeVisibility : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputModeVisibility, TessalyEngine::PravixBehaviour)
public:
    InputModeVisibility() = default;

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};

// Slides its sprite's object the distance to the side and back, for as long as it lives.
class PingPongMover : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PingPongMover, TessalyEngine::PravixBehaviour)
public:
    PingPongMover() = default;

    static constexpr int32_t kEaseCode = 21;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);
    pravix::Routine Move(float direction);

    PRAVIX_FIELD(distance, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(duration, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
};
} // namespace Game
