#pragma once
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
} // namespace Game
