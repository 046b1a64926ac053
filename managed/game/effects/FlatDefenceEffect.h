#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Raises its unit's defence by amount while it lasts.
class FlatDefenceEffect : public TextedEffect<FlatDefenceEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(FlatDefenceEffect, UnitEffectBase, TextedEffect)
public:
    FlatDefenceEffect() = default;

    static constexpr pravix::TextConstant<"flat_defence"> TextId{};
    static constexpr pravix::TextConstant<"icon_shield"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(amount, pravix::kFieldPublic, int32_t) = 40;
    static constexpr auto DescribedNumber = &FlatDefenceEffect::amount;
};
} // namespace Game
