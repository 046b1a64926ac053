#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The wind-up blow that knocks its target a cell back and leaves it staggered for a turn, on a hit only.
class StaggerStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StaggerStrikeAction, ActionScriptBase)
public:
    StaggerStrikeAction() = default;

    static constexpr pravix::TextConstant<"stagger_blow"> SoundName{};
    static constexpr int32_t kHitFrame = 3;
    static constexpr int32_t kKnockbackCells = 1;
    static constexpr float kEffectPause = 0.1f;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
