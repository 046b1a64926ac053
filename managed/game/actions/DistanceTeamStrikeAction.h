#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/actions/TeamStrikeAction.h"

namespace Game
{
// The ranged display as its strike.
class DistanceTeamStrikeAction : public TeamStrikeAction
{
    PRAVIX_OBJECT(DistanceTeamStrikeAction, TeamStrikeAction)
public:
    DistanceTeamStrikeAction() = default;
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             pravix::List<pravix::Ref<GridUnit>>* supporters, float x,
                                             float y) override;

protected:
    float StrikeBonus(TeamMember* member) override;
};
} // namespace Game
