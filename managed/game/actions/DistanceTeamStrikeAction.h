#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
// The ranged display as its strike; its power takes the ranged weapon bonus, as the linked attacks do.
class DistanceTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusB>
{
    PRAVIX_OBJECT_THROUGH(DistanceTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    DistanceTeamStrikeAction() = default;
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;
};
} // namespace Game
