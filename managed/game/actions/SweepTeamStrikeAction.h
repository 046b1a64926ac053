#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
class SweepTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusC>
{
    PRAVIX_OBJECT_THROUGH(SweepTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    SweepTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_sweep"> StrikeSound{};
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;
};
} // namespace Game
