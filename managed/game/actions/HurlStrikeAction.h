#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A lunge that throws the target five cells.
class HurlStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HurlStrikeAction, ActionScriptBase)
public:
    HurlStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
