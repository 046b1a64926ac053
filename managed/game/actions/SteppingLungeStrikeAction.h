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

    static pravix::String* AnimationName() { return pravix::Literal<"lunge_strike">(); }
    static pravix::String* StrikeFrame() { return pravix::Literal<"05">(); }
    static pravix::String* IdleName() { return pravix::Literal<"idle">(); }
    static constexpr int32_t kLungeFramesPerSecond = 12;
    static constexpr float kRollFactor = 1.5f;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
