#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"

namespace Game
{
// With a basic strike named with the lunge text among its unit's actions, a hit beyond a cell grows by the
// distance times the amount times that strike's power; a unit with the long-push marker pushes four cells.
class LungeTeamStrikeAction : public ScaledTeamStrike<&TeamMember::GetStatBonusF>
{
    PRAVIX_OBJECT_THROUGH(LungeTeamStrikeAction, TeamStrikeAction, ScaledTeamStrike)
public:
    LungeTeamStrikeAction() = default;
    static constexpr pravix::TextConstant<"[lunge companion]"> LungeText{};
    static constexpr pravix::TextConstant<"team_lunge"> LungeSound{};
    static constexpr int32_t kLongPushCells = 4;
    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly, int32_t supporterCount,
                                             UnitList* supporters, float x, float y) override;

protected:
    int32_t GrowAmount(GridUnit* unit, int32_t amount, float x, float y) override;
};
} // namespace Game
