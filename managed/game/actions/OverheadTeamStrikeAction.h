#pragma once
#include <cstdint>

#include "managed/game/actions/SwungTeamStrike.h"

namespace Game
{
class OverheadTeamStrikeAction : public SwungTeamStrike<&TeamMember::GetStatBonusD>
{
    PRAVIX_OBJECT_THROUGH(OverheadTeamStrikeAction, TeamStrikeAction, SwungTeamStrike)
public:
    OverheadTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_overhead"> StrikeSound{};

protected:
    SwingStyle OwnSwing(GridUnit*) override { return {.aloneOnly = true, .countsForGoal = true}; }
    pravix::Routine MakeSwingRoutine(GridUnit* unit) override;
};
} // namespace Game
