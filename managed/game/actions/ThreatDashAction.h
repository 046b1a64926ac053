#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The computer side's dash to the free cell nearest the party unit it fears most.
class ThreatDashAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ThreatDashAction, ActionScriptBase)
public:
    ThreatDashAction() = default;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
