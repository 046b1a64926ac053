#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Leaps onto the aimed cell itself.
class ChargeDashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeDashAction, ActionScriptBase)
public:
    ChargeDashAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
