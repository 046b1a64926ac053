#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
class DropTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusG>
{
    PRAVIX_OBJECT_THROUGH(DropTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    DropTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"team_drop"> DropSound{};
    static constexpr pravix::TextConstant<"team_drop_b"> DropSecondSound{};
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;
};
} // namespace Game
