#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Two cues heard, then the jab.
class TwinCueStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TwinCueStrikeAction, ActionScriptBase)
public:
    TwinCueStrikeAction() = default;
    static constexpr pravix::TextConstant<"cue_a"> FirstCue{};
    static constexpr pravix::TextConstant<"cue_b"> SecondCue{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
