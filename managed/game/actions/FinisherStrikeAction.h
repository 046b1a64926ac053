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

    static pravix::String* AnimationName() { return pravix::Literal<"finisher">(); }
    static pravix::String* VoicePrefix() { return pravix::Literal<"finisher_voice">(); }
    static pravix::String* SoundName() { return pravix::Literal<"finisher">(); }
    static constexpr int32_t kReactionId = 131;
    static constexpr int32_t kHitFrame = 19;
    static constexpr int32_t kVoices = 4;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
