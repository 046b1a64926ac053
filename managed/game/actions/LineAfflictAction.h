#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The line strike that afflicts every foe it hits.
class LineAfflictAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LineAfflictAction, ActionScriptBase)
public:
    LineAfflictAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
