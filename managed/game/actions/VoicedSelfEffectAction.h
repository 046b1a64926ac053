#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The squad rally's boost for the acting unit, with a spoken line and a chant.
class VoicedSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(VoicedSelfEffectAction, ActionScriptBase)
public:
    VoicedSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 52;
    static constexpr pravix::TextConstant<"attack_c"> AttackAnimation{};
    static constexpr pravix::TextConstant<"blink_lead"> LeadSound{};
    static constexpr pravix::TextConstant<"chant"> ChantSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
