#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls units of one kind near the owner: up to six columns left, five right, a row up or down.
class RowSummonAction : public ActionScriptBase
{
    PRAVIX_OBJECT(RowSummonAction, ActionScriptBase)
public:
    RowSummonAction() { chargeCost = 1; }
    static constexpr pravix::TextConstant<"focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"row_summon"> RowSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonCount, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(summonIndex, pravix::kFieldPublic, int32_t) = 42;
};
} // namespace Game
