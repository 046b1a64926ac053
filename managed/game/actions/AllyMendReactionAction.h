#pragma once
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// Heals each ally next to its unit by 10, one after another with a pause after each.
class AllyMendReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(AllyMendReactionAction, TriggeredActionBase)
public:
    AllyMendReactionAction() = default;

    static constexpr int32_t kHealAmount = 10;
    // A key of the "General" table.
    static constexpr pravix::TextConstant<"ally_mend"> MendText{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
