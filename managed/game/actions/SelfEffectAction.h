#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// An attack boost for the acting unit.
class SelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfEffectAction, ActionScriptBase)
public:
    SelfEffectAction() = default;

    static constexpr pravix::TextConstant<"attack_a"> AttackAnimation{};
    static constexpr pravix::TextConstant<"self_boost"> EmpowerSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
