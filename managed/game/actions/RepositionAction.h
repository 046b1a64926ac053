#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Walks the owner to the aimed cell, or the reachable free cell nearest it, spending its move.
class RepositionAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RepositionAction, ActionScriptBase)
public:
    RepositionAction() { chargeCost = 1; }
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
