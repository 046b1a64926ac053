#pragma once

#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Marks a world object that takes the pointer picker's swipes; the object's other behaviours answer the
// swipe messages. With DragEnabled the handle follows the finger sideways while the touch lasts.
class SwipeTarget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SwipeTarget, TessalyEngine::PravixBehaviour)
public:
    SwipeTarget() = default;

    PRAVIX_FIELD(DragEnabled, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(DragHandle, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
};
} // namespace Game
