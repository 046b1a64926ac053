#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The slash heard before the animation starts, the hit at frame 9.
class DeftStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(DeftStrikeAction, ActionScriptBase)
public:
    DeftStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
