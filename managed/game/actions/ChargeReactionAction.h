#pragma once
#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Answers its unit's event by charging the unit's actions by the member's scaled stat, with a line in the
// feed. A unit without a member charges by 0; without a feed no line shows; the raise is lowered either way.
class ChargeReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(ChargeReactionAction, TriggeredActionBase)
public:
    ChargeReactionAction() = default;

    static constexpr pravix::TextConstant<"reaction_charge"> ChargeTextKey{};
    static constexpr pravix::TextConstant<"General"> TextTable{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
