#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A jab at a named frame and a one-cell push.
class LungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeStrikeAction, ActionScriptBase)
public:
    LungeStrikeAction() = default;
    static constexpr pravix::TextConstant<"05"> HitFrame{};
    static constexpr pravix::TextConstant<"lunge_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
