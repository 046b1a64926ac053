#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Brings the fallen unit on the target cell back with half its maximum health, on its cell (the free cell
// nearest it when another unit stands there now), with every effect on it ended.
class ReviveAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ReviveAction, ActionScriptBase)
public:
    ReviveAction() = default;

    static constexpr int32_t kReactionId = 38;
    static constexpr int32_t kReviveVoices = 3;
    static constexpr pravix::TextConstant<"revive"> CastAnimation{};
    static constexpr pravix::TextConstant<"revive_voice_"> VoicePrefix{};
    static constexpr pravix::TextConstant<"revive"> ReviveSound{};
    static constexpr pravix::TextConstant<"revive_glow"> GlowEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
