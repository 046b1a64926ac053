#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// An aura on the acting unit, handed the action's eight stored settings unchanged.
class ConfiguredSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ConfiguredSelfEffectAction, ActionScriptBase)
public:
    ConfiguredSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 39;
    static constexpr pravix::TextConstant<"configured_aura"> AuraAnimation{};
    static constexpr pravix::TextConstant<"configured_aura"> AuraSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectSettings, pravix::kFieldPublic, EffectSettings);
};
} // namespace Game
