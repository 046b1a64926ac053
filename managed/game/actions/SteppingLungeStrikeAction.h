#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The lunge that steps half way in, strikes for the roll scaled by 1.5 at its strike frame and steps back.
class SteppingLungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SteppingLungeStrikeAction, ActionScriptBase)
public:
    SteppingLungeStrikeAction() = default;

    static constexpr pravix::TextConstant<"lunge_strike"> AnimationName{};
    static constexpr pravix::TextConstant<"05"> StrikeFrame{};
    static constexpr pravix::TextConstant<"idle"> IdleName{};
    static constexpr int32_t kLungeFramesPerSecond = 12;
    static constexpr float kRollFactor = 1.5f;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
