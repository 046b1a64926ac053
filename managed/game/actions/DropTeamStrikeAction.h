#pragma once
#include <cstdint>

#include "managed/game/actions/SwungTeamStrike.h"

namespace Game
{
class DropTeamStrikeAction : public SwungTeamStrike<&TeamMember::GetStatBonusG>
{
    PRAVIX_OBJECT_THROUGH(DropTeamStrikeAction, TeamStrikeAction, SwungTeamStrike)
public:
    DropTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_drop"> DropSound{};
    static constexpr pravix::TextConstant<"team_drop_b"> DropSecondSound{};

protected:
    SwingStyle OwnSwing(GridUnit*) override { return {.withCounter = true}; }
    pravix::Routine MakeSwingRoutine(GridUnit* unit) override;
};
} // namespace Game
