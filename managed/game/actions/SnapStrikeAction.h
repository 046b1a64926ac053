#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A slash heard twice, the hit at frame 8.
class SnapStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SnapStrikeAction, ActionScriptBase)
public:
    SnapStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
