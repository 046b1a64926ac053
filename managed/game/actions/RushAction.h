#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Runs to the target cell, or the last open cell before it, striking the foes on the way; a critical adds
// nothing.
class RushAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RushAction, ActionScriptBase)
public:
    RushAction() = default;
    static constexpr pravix::TextConstant<"rush"> RushAnimation{};
    static constexpr pravix::TextConstant<"rush_loop"> RushSound{};
    static constexpr pravix::TextConstant<"rush_end"> RushEndSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
