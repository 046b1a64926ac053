#pragma once
#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackBoost.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/BoostVisual.h"

namespace Game
{
// Raises its unit's attack by factor while it lasts.
class AttackBoostEffect : public AttackBoost<AttackBoostEffect>
{
    PRAVIX_OBJECT_THROUGH(AttackBoostEffect, UnitEffectBase, AttackBoost)
public:
    AttackBoostEffect() = default;

    static constexpr pravix::TextConstant<"attackboost"> TextId{};
    static BoostVisual Visual() { return {0.1f, BoostVisual::BoostSprite(), 0.07f, BoostVisual::BoostSound(), 0.35f}; }

    PRAVIX_MESSAGE(void, Start) override { StartBoost(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    AttackChange attackChange;
    pravix::Ref<TessalyEngine::GameObject> visual;
};

extern template class AttackBoost<AttackBoostEffect>;
} // namespace Game
