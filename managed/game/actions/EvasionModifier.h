#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A unit's dodge switch: while enabled its chance adds to the dodge rolled against the unit; an acting unit
// that carries one disabled is never countered.
class EvasionModifier : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EvasionModifier, TessalyEngine::PravixBehaviour)
public:
    EvasionModifier() = default;

    float chance = 0;
};
} // namespace Game
