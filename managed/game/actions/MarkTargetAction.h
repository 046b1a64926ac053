#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Marks the target cell's unit for effectTurns turns and flags the stage's rules broken; nothing is struck.
class MarkTargetAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkTargetAction, ActionScriptBase)
public:
    MarkTargetAction() = default;

    static constexpr int32_t kReactionId = 37;
    // The mark effect shows the mark animation's frames.
    static constexpr pravix::TextConstant<"target_mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"voice_"> VoicePrefix{};
    static constexpr pravix::TextConstant<"target_mark"> MarkSound{};
    static constexpr pravix::TextConstant<"target_mark_hit"> MarkHitSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
