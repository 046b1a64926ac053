#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner takes the first computer-side unit's cell, which goes to the target cell, or to the owner's old
// cell when the target cell is held or is the one the owner now takes.
class SwapPlacesAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SwapPlacesAction, ActionScriptBase)
public:
    SwapPlacesAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
