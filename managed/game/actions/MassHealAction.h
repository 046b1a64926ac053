#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals the unit on each marked cell by a share of its own maximum and boosts it, one after another.
class MassHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MassHealAction, ActionScriptBase)
public:
    MassHealAction() = default;

    static constexpr int32_t kReactionId = 24;
    static constexpr float kHealShare = 0.3f;
    static constexpr float kEffectFactor = 0.3f;
    static constexpr int32_t kEffectTurns = 3;
    static constexpr pravix::TextConstant<"mass_heal"> OwnAnimation{};
    static constexpr pravix::TextConstant<"mass_heal"> OwnSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
