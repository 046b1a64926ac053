#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The heavy strike that throws its target four cells: the push follows the hit, whose resolution runs on the action.
class FarKnockbackStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarKnockbackStrikeAction, ActionScriptBase)
public:
    FarKnockbackStrikeAction() = default;

    static constexpr pravix::TextConstant<"heavy_swing_echo"> HeavySwingEcho{};
    static constexpr int32_t kHitFrame = 7;
    static constexpr int32_t kKnockbackCells = 4;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
