#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Drops an orb onto the target that heals half its maximum health, or strikes it when the owner carries a
// ReversalComponent.
class HealingOrbAction : public ActionScriptBase
{
    PRAVIX_OBJECT(HealingOrbAction, ActionScriptBase)
public:
    HealingOrbAction() = default;

    static constexpr int32_t kReactionId = 35;
    static constexpr float kOrbHeight = 0.3f;
    static constexpr pravix::TextConstant<"Effects/HealingOrb"> OrbPath{};
    static constexpr pravix::TextConstant<"orb_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"orb_cast"> CastSound{};
    static constexpr pravix::TextConstant<"orb_cast_06"> BurstFrame{};
    static constexpr pravix::TextConstant<"orb_burst"> BurstEffect{};
    static constexpr pravix::TextConstant<"heal"> HealSequence{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
