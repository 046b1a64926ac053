#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Unless dodged: a hit, the beat shown again three frames on, and a two-cell push.
class DoubleBeatStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DoubleBeatStrikeAction, ActionScriptBase)
public:
    DoubleBeatStrikeAction() = default;
    static constexpr pravix::TextConstant<"double_beat"> DoubleAnimation{};
    static constexpr pravix::TextConstant<"beat"> BeatSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
