#pragma once
#include <cstdint>

#include "managed/game/actions/SwungTeamStrike.h"

namespace Game
{
// With a basic strike named with the lunge text among its unit's actions, a hit beyond a cell grows by the
// distance times the amount times that strike's power; a unit with the long-push marker pushes four cells.
class LungeTeamStrikeAction : public SwungTeamStrike<&TeamMember::GetStatBonusF>
{
    PRAVIX_OBJECT_THROUGH(LungeTeamStrikeAction, TeamStrikeAction, SwungTeamStrike)
public:
    LungeTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"[lunge companion]"> LungeText{};
    static constexpr pravix::TextConstant<"team_lunge"> LungeSound{};
    static constexpr int32_t kLongPushCells = 4;

protected:
    SwingStyle OwnSwing(GridUnit*) override { return {.aloneOnly = true, .countsForGoal = true}; }
    pravix::Routine MakeSwingRoutine(GridUnit* unit) override;
    int32_t OwnPush(GridUnit* unit, bool critical) override;
    int32_t GrowAmount(GridUnit* unit, int32_t amount, float x, float y) override;
};
} // namespace Game
