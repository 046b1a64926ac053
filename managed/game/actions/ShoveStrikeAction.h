#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A grunt and a one-cell push; a critical adds nothing.
class ShoveStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ShoveStrikeAction, ActionScriptBase)
public:
    ShoveStrikeAction() = default;
    static constexpr pravix::TextConstant<"shove"> CastAnimation{};
    static constexpr pravix::TextConstant<"shove_cast"> CastSound{};
    static constexpr pravix::TextConstant<"grunt_"> GruntPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
