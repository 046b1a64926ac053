#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The component callers add to the frame-sequence effects they spawn on the board; it marks such a visual and
// adds no behaviour of its own.
class EffectHelper : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EffectHelper, TessalyEngine::PravixBehaviour)
public:
    EffectHelper() = default;
};
} // namespace Game
