#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Takes no time and changes nothing.
class IdleAction : public ActionScriptBase
{
    PRAVIX_OBJECT(IdleAction, ActionScriptBase)
public:
    IdleAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
