#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A one-turn guard for the acting unit, ticking in the first part of the cycle whatever its side.
class BriefSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BriefSelfEffectAction, ActionScriptBase)
public:
    BriefSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 130;
    static constexpr pravix::TextConstant<"brief_focus"> FocusAnimation{};
    static constexpr pravix::TextConstant<"attack_first"> AttackSound{};
    static constexpr pravix::TextConstant<"brief_focus"> FocusSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(firstFactor, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(secondFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
