#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The heavy push with a voice, after which the computer stops favouring it.
class VoicedKnockbackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VoicedKnockbackAction, ActionScriptBase)
public:
    VoicedKnockbackAction() = default;
    static constexpr pravix::TextConstant<"voiced"> VoicedAnimation{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
