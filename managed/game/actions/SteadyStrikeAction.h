#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner's lower attack value, whatever the rolls, after the whole animation.
class SteadyStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SteadyStrikeAction, ActionScriptBase)
public:
    SteadyStrikeAction() = default;
    static constexpr pravix::TextConstant<"steady"> CastAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
