#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A quick jab; a dodge ends it without waiting for the animation.
class BriskStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriskStrikeAction, ActionScriptBase)
public:
    BriskStrikeAction() = default;
    static constexpr pravix::TextConstant<"brisk_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
