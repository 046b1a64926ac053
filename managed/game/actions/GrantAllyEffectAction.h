#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Gives the target an attack boost of effectFactor for effectTurns, under its own effect.
class GrantAllyEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(GrantAllyEffectAction, ActionScriptBase)
public:
    GrantAllyEffectAction() = default;

    static constexpr int32_t kReactionId = 110;
    static constexpr pravix::TextConstant<"ally_grant"> GrantEffect{};
    static constexpr pravix::TextConstant<"ally_grant"> CastSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
