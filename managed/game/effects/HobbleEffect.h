#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Lowers its unit's move range by movePenalty (never below 1) while it lasts, under an aura behind the unit.
class HobbleEffect : public TextedEffect<HobbleEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(HobbleEffect, UnitEffectBase, TextedEffect)
public:
    HobbleEffect() = default;

    static constexpr pravix::TextConstant<"hobble"> TextId{};
    static constexpr pravix::TextConstant<"icon_hobble"> IconName{};
    static constexpr pravix::TextConstant<"hobble_aura"> AuraName{};
    static constexpr pravix::TextConstant<"hobble"> SoundName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(movePenalty, pravix::kFieldPublic, int32_t) = 0;
    static constexpr auto DescribedNumber = &HobbleEffect::movePenalty;
    PRAVIX_FIELD(moveRemoved, pravix::kFieldPublic, int32_t) = 0;
    pravix::Ref<TessalyEngine::GameObject> aura;
};
} // namespace Game
