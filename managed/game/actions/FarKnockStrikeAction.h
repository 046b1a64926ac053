#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The strike heard twice and a four-cell push.
class FarKnockStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarKnockStrikeAction, ActionScriptBase)
public:
    FarKnockStrikeAction() = default;
    static constexpr pravix::TextConstant<"far_knock_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
