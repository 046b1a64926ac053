#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
// The close display as its strike; its supporters all join in the same frame.
class PlainTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusH>
{
    PRAVIX_OBJECT_THROUGH(PlainTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    PlainTeamStrikeAction() = default;
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;

protected:
    bool SupportersInTurn() override { return false; }
};
} // namespace Game
