#pragma once
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// Puts each ally next to its unit on standby, with its voice, one after another.
class AllyRallyReactionAction : public TriggeredActionBase
{
    PRAVIX_OBJECT(AllyRallyReactionAction, TriggeredActionBase)
public:
    AllyRallyReactionAction() = default;

    // A key of the "General" table.
    static constexpr pravix::TextConstant<"ally_rally"> RallyText{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
