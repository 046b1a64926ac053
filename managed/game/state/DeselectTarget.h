#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks a world object whose tap clears the board's selection; the object itself is told nothing.
class DeselectTarget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DeselectTarget, TessalyEngine::PravixBehaviour)
public:
    DeselectTarget() = default;
};
} // namespace Game
