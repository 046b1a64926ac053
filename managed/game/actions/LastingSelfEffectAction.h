#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// effectFactor of defence on the owner until something ends it.
class LastingSelfEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(LastingSelfEffectAction, ActionScriptBase)
public:
    LastingSelfEffectAction() = default;

    static constexpr int32_t kReactionId = 46;

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
