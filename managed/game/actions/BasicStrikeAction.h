#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A waited hit a frame into the skill pose, unless dodged.
class BasicStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BasicStrikeAction, ActionScriptBase)
public:
    BasicStrikeAction() = default;
    static constexpr pravix::TextConstant<"basic_strike"> StrikeSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
