#pragma once
#include "managed/game/actions/PairSummonAction.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// As the pair, spread two columns to either side.
class WidePairSummonAction : public PairSummonAction
{
    PRAVIX_OBJECT(WidePairSummonAction, PairSummonAction)
public:
    WidePairSummonAction() = default;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
