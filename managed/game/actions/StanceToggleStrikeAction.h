#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class UnitEffectBase;

// One use puts the owner into a lasting stance: the action ready again at once and, for a computer that
// chooses by an action table, its first action forced to weight 1 and its fixed opening off. The next ends the
// stance with a strike and a knock-back. The weight and the opening come back however the stance ends, by this
// action or by a dispel or cleanse.
class StanceToggleStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceToggleStrikeAction, ActionScriptBase)
public:
    StanceToggleStrikeAction() = default;

    static constexpr int32_t kEnterReactionId = 84;
    static constexpr int32_t kLeaveReactionId = 85;
    static constexpr int32_t kStrikeFrame = 5;
    static constexpr pravix::TextConstant<"stance_enter"> StanceAnimation{};
    static constexpr pravix::TextConstant<"stance_strike"> StrikeAnimation{};
    static constexpr pravix::TextConstant<"stance_strike"> StrikeSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(stanceValue, pravix::kFieldPublic, int32_t) = 800;
    PRAVIX_FIELD(savedWeight, pravix::kFieldPublic, float) = 0;

private:
    // Until the stance is gone; then, unless this action ended it, the saved weight and the opening return.
    pravix::Routine MakeStanceWatchRoutine(UnitEffectBase* stance);
    void RestoreComputerChoice();
    bool leavingStance = false;
};
} // namespace Game
