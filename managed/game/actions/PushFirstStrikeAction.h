#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The shove that pushes its target two cells before the hit lands: the damage comes after the push.
class PushFirstStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PushFirstStrikeAction, ActionScriptBase)
public:
    PushFirstStrikeAction() = default;

    static constexpr pravix::TextConstant<"shove"> SoundName{};
    static constexpr int32_t kHitFrame = 4;
    static constexpr int32_t kKnockbackCells = 2;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
