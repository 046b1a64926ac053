#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
class ThreatEntry;

// Draws every computer unit to the party units within factor cells of its unit in one part of each turn cycle
// and lets go in the other, switching its own tick phase.
class TauntAuraEffect : public TextedEffect<TauntAuraEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(TauntAuraEffect, UnitEffectBase, TextedEffect)
public:
    TauntAuraEffect() = default;

    static constexpr pravix::TextConstant<"taunt"> TextId{};
    static constexpr pravix::TextConstant<"icon_taunt"> IconName{};
    static constexpr float kThreat = 0.5f;

    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 2.0f;
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> taunted;
    // The entries raised and not yet let go, which the end takes back.
    pravix::Ref<pravix::List<pravix::Ref<ThreatEntry>>> raised;

private:
    void LetGo();
};
} // namespace Game
