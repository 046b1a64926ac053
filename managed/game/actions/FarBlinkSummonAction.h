#pragma once
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls two of kind 22 beside itself, then blinks to the free cell nearest the farthest of its target cells.
class FarBlinkSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FarBlinkSummonAction, ActionScriptBase)
public:
    FarBlinkSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
