#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Twice the roll by its factor; a critical adds nothing.
class DoubleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DoubleStrikeAction, ActionScriptBase)
public:
    DoubleStrikeAction() = default;
    static constexpr pravix::TextConstant<"double_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"double_hurt"> HitEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 2.0f;
};
} // namespace Game
