#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Four summons within a cell of the owner, each after the cast.
class ScatterSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ScatterSummonAction, ActionScriptBase)
public:
    ScatterSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"scatter_summon"> CastSound{};
    static constexpr int32_t kSummons = 4;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 39;
};
} // namespace Game
