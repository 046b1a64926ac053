#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The plain evadable strike: two swings heard, the strike animation, the hit at its eighth frame.
class StandardStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StandardStrikeAction, ActionScriptBase)
public:
    StandardStrikeAction() = default;

    static constexpr pravix::TextConstant<"strike"> StrikeName{};
    static constexpr pravix::TextConstant<"swing_a"> SwingSoundA{};
    static constexpr pravix::TextConstant<"swing_b"> SwingSoundB{};
    static constexpr int32_t kHitFrame = 8;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
