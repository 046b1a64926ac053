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

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_shield">(); }

    PRAVIX_FIELD(amount, pravix::kFieldPublic, int32_t) = 40;
};
} // namespace Game
