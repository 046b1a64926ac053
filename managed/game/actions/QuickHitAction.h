#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// One evadable strike on the target with the damage roll.
class QuickHitAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickHitAction, ActionScriptBase)
public:
    QuickHitAction() = default;

    static constexpr pravix::TextConstant<"quick_hit"> QuickHitSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
