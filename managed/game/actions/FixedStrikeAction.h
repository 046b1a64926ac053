#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The strike of a fixed amount, the acting unit's lowest attack value, whatever the rolls gave.
class FixedStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FixedStrikeAction, ActionScriptBase)
public:
    FixedStrikeAction() = default;

    static constexpr pravix::TextConstant<"fixed_cast"> CastAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
