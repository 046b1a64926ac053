#pragma once
#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackBoost.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/BoostVisual.h"

namespace Game
{
// Raises its unit's attack by factor (0.6 unless set) while it lasts.
class HeavyAttackBoostEffect : public AttackBoost<HeavyAttackBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(HeavyAttackBoostEffect, UnitEffectBase, AttackBoost)
public:
    HeavyAttackBoostEffect() = default;

    static constexpr pravix::TextConstant<"heavyattackboost"> TextId{};
    static BoostVisual Visual() { return {0.1f, BoostVisual::BoostSprite(), 0.07f, BoostVisual::BoostSound(), 0.4f}; }

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_heavy">(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.6f;
    AttackChange attackChange;
    pravix::Ref<TessalyEngine::GameObject> visual;
};

extern template class AttackBoost<HeavyAttackBoostEffect>;
} // namespace Game
