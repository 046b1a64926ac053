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

    static pravix::String* AnimationName() { return pravix::Literal<"lunge_shove">(); }
    static pravix::String* StrikeFrame() { return pravix::Literal<"06">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
