#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// effectAmount of flat defence on the owner for effectTurns, under the cast's effect.
class SelfSurgeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SelfSurgeAction, ActionScriptBase)
public:
    SelfSurgeAction() = default;

    static constexpr int32_t kReactionId = 138;
    static constexpr pravix::TextConstant<"self_surge"> CastAnimation{};
    static constexpr pravix::TextConstant<"self_surge"> CastSound{};
    static constexpr pravix::TextConstant<"self_surge_effect"> CastEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
    PRAVIX_FIELD(effectAmount, pravix::kFieldPublic, int32_t) = 30;
};
} // namespace Game
