#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The long finishing blow, said first and voiced: its scaled roll is neither dodged nor doubled, and it
// waits for the hit.
class FinisherStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FinisherStrikeAction, ActionScriptBase)
public:
    FinisherStrikeAction() = default;

    static constexpr pravix::TextConstant<"finisher"> AnimationName{};
    static constexpr pravix::TextConstant<"finisher_voice"> VoicePrefix{};
    static constexpr pravix::TextConstant<"finisher"> SoundName{};
    static constexpr int32_t kReactionId = 131;
    static constexpr int32_t kHitFrame = 19;
    static constexpr int32_t kVoices = 4;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
