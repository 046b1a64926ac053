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

    bool forwardToParent = false;
};

// Turns its object about its own z axis.
class Spinner : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Spinner, TessalyEngine::PravixBehaviour)
public:
    Spinner() = default;

    PRAVIX_MESSAGE(void, Update);

    float degreesPerSecond = 0;
};

// Shows its target only in one pointer input mode; the mouse's mode covers touch as well.
class InputModeVisibility : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputModeVisibility, TessalyEngine::PravixBehaviour)
public:
    InputModeVisibility() = default;

    PRAVIX_MESSAGE(void, Update);

    int32_t mode = 0;
    pravix::Ref<TessalyEngine::GameObject> target;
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

    float distance = 0;
    float duration = 0;
    pravix::Ref<KiteSprite> sprite;
};
} // namespace Game
