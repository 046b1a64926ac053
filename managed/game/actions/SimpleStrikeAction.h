#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class SimpleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SimpleStrikeAction, ActionScriptBase)
public:
    SimpleStrikeAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
