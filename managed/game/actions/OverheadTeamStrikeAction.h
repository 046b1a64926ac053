#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
class OverheadTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusD>
{
    PRAVIX_OBJECT_THROUGH(OverheadTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    OverheadTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_overhead"> StrikeSound{};
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;
};
} // namespace Game
