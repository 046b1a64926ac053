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

    PRAVIX_FIELD(chance, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
