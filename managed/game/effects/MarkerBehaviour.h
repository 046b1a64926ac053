#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks the objects that carry it; found by its type, it does nothing itself.
class MarkerBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MarkerBehaviour, TessalyEngine::PravixBehaviour)
public:
    MarkerBehaviour() = default;
};
} // namespace Game
