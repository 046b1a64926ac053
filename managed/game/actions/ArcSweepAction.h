#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The cleave with its own cast sounds and no closing pause.
class ArcSweepAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ArcSweepAction, ActionScriptBase)
public:
    ArcSweepAction() = default;
    static constexpr pravix::TextConstant<"arc_cast_a"> FirstCastSound{};
    static constexpr pravix::TextConstant<"arc_cast_b"> SecondCastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
