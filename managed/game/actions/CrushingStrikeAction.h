#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A heavy blow, said first: its scaled roll is neither dodged nor doubled, and it waits for the hit.
class CrushingStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(CrushingStrikeAction, ActionScriptBase)
public:
    CrushingStrikeAction() = default;

    static constexpr pravix::TextConstant<"crush"> AnimationName{};
    static constexpr pravix::TextConstant<"crush"> SoundName{};
    static constexpr pravix::TextConstant<"crush"> EffectName{};
    static constexpr int32_t kReactionId = 151;
    static constexpr int32_t kHitFrame = 9;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.2f;
};
} // namespace Game
