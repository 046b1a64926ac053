#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The hit left resolving and a waited one-cell push of the aimed unit.
class TargetedPushStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TargetedPushStrikeAction, ActionScriptBase)
public:
    TargetedPushStrikeAction() = default;
    static constexpr pravix::TextConstant<"targeted_push"> CastAnimation{};
    static constexpr pravix::TextConstant<"targeted_push"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
