#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Lowers its unit's attack by powerScale and its move range by movePenalty (never below 1) while it lasts, under
// a looping aura.
class SlowEffect : public TextedEffect<SlowEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(SlowEffect, UnitEffectBase, TextedEffect)
public:
    SlowEffect() = default;

    static constexpr pravix::TextConstant<"slow"> TextId{};
    // Shared with WeakenEffect.
    static constexpr pravix::TextConstant<"icon_weak"> IconName{};
    static constexpr pravix::TextConstant<"slow_aura"> AuraName{};
    static constexpr pravix::TextConstant<"slow"> SoundName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(powerScale, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(movePenalty, pravix::kFieldPublic, int32_t) = 1;
    // What the start took off the move range.
    PRAVIX_FIELD(moveRemoved, pravix::kFieldPublic, int32_t) = 0;
    pravix::Ref<TessalyEngine::GameObject> aura;
    AttackChange attackChange;
};
} // namespace Game
