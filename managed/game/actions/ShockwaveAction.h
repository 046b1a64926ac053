#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Blasts the player-side units around the target cell and the target last, pushes them all back together
// and leaves its effect on each.
class ShockwaveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShockwaveAction, ActionScriptBase)
public:
    ShockwaveAction() = default;
    static constexpr pravix::TextConstant<"shockwave"> BlastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectValue, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
