#pragma once
#include <cstdint>

#include "managed/game/actions/SwungTeamStrike.h"

namespace Game
{
class SweepTeamStrikeAction : public SwungTeamStrike<&TeamMember::GetStatBonusC>
{
    PRAVIX_OBJECT_THROUGH(SweepTeamStrikeAction, TeamStrikeAction, SwungTeamStrike)
public:
    SweepTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_sweep"> StrikeSound{};

protected:
    SwingStyle OwnSwing(GridUnit*) override { return {.withCounter = true, .swingOnUnit = true}; }
    pravix::Routine MakeSwingRoutine(GridUnit* unit) override;
};
} // namespace Game
