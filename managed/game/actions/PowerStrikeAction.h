#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A heavier blow, waited for; a critical adds nothing.
class PowerStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PowerStrikeAction, ActionScriptBase)
public:
    PowerStrikeAction() = default;
    static constexpr pravix::TextConstant<"smash"> CastAnimation{};
    static constexpr pravix::TextConstant<"power_strike"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};
} // namespace Game
