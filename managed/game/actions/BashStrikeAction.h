#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A lunge that pushes the target two cells and pauses after the push.
class BashStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BashStrikeAction, ActionScriptBase)
public:
    BashStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
