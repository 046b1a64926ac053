#pragma once
#include "managed/game/actions/TeamStrikeAction.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
// A team strike whose power the member's bonus read by the getter scales. No managed class of its own: each
// strike's managed base stays TeamStrikeAction.
template <float (TeamMember::*bonus)()> class ScaledTeamStrike : public TeamStrikeAction
{
public:
    ScaledTeamStrike() = default;
    explicit ScaledTeamStrike(pravix::NoInitTag tag) : TeamStrikeAction(tag) {}

protected:
    float StrikeBonus(TeamMember* member) override { return (member->*bonus)(); }
};
} // namespace Game
