#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A sure shot for the acting unit's lower attack value, never doubled.
class FixedHitAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedHitAction, ActionScriptBase)
public:
    FixedHitAction() = default;

    static constexpr pravix::TextConstant<"fixed_hit"> FixedHitAnimation{};
    static constexpr pravix::TextConstant<"plain_shot"> ShotSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
