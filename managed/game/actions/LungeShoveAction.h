#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The lunge that steps in, strikes for the plain roll, pushes the target knockbackCells cells and steps back.
class LungeShoveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LungeShoveAction, ActionScriptBase)
public:
    LungeShoveAction() = default;

    static constexpr pravix::TextConstant<"lunge_shove"> AnimationName{};
    static constexpr pravix::TextConstant<"06"> StrikeFrame{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
