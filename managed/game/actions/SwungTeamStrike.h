#pragma once
#include <cstdint>

#include "managed/game/actions/ScaledTeamStrike.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
// A team strike whose owner swings the item itself: the unit faces the cell and rolls its draws against the
// target there, pauses on a critical, starts its swing, plays the strike's own choreography and ends as every
// own strike does. No managed class of its own: each strike's managed base stays TeamStrikeAction.
template <float (TeamMember::*bonus)()> class SwungTeamStrike : public ScaledTeamStrike<bonus>
{
public:
    SwungTeamStrike() = default;
    explicit SwungTeamStrike(pravix::NoInitTag tag) : ScaledTeamStrike<bonus>(tag) {}

    pravix::Routine MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount, int32_t visualOnly,
                                             int32_t supporterCount, TeamStrikeAction::UnitList* supporters, float x,
                                             float y) final
    {
        pravix::Ref<GridUnit> unit = unitArgument;
        const TeamStrikeAction::SwingStyle style = OwnSwing(unit);
        const TeamStrikeAction::Swing swing =
            this->OpenStrike(unit, amount, visualOnly, supporterCount, supporters, x, y, style.withCounter,
                             style.aloneOnly, style.criticalBonus);
        if (swing.criticalPause)
            co_yield this->StartCoroutine(this->MakeCriticalPauseRoutine(unit).Get());
        this->StartSwing(unit, style.swingOnUnit);
        // The choreography waits for a frame at least once, so its end resumes this routine in the same frame.
        co_yield this->StartCoroutine(MakeSwingRoutine(unit).Get());
        const int32_t push = OwnPush(unit, swing.rolls.critical);
        co_yield this->StartCoroutine(this->MakeStrikeEndRoutine(swing, style.countsForGoal, push).Get());
    }

protected:
    // How the unit's swing opens and ends.
    virtual TeamStrikeAction::SwingStyle OwnSwing(GridUnit* unit) = 0;
    // Between the swing's start and the end: the strike's sounds, the frames it waits for and its item sprite.
    virtual pravix::Routine MakeSwingRoutine(GridUnit* unit) = 0;
    // The cells the knock-back of a strike alone pushes, asked once the choreography is over.
    virtual int32_t OwnPush(GridUnit*, bool critical) { return TeamStrikeAction::StrikePushCells(critical); }
};
} // namespace Game
