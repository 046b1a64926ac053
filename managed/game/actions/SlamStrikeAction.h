#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Unless dodged: a hit and a three-cell push.
class SlamStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SlamStrikeAction, ActionScriptBase)
public:
    SlamStrikeAction() = default;
    static constexpr pravix::TextConstant<"slam_hit"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"slam_hit"> SlamSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};
} // namespace Game
