#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/TextedEffect.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// Raises its unit's attack by factor until its unit is first hit: the hit takes the boost back at once and lets
// the resolution go on.
class FragileAttackBoostEffect : public TextedEffect<FragileAttackBoostEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(FragileAttackBoostEffect, UnitEffectBase, TextedEffect)
public:
    FragileAttackBoostEffect() = default;

    static constexpr pravix::TextConstant<"fragile_boost"> TextId{};
    static BoostVisual Visual() { return {0.1f, BoostVisual::BoostSprite(), 0.07f, BoostVisual::BoostSound(), 0.4f}; }

    PRAVIX_MESSAGE(void, Start) override;
    PRAVIX_MESSAGE(void, OnResolveTarget, GameEvtResolveTarget* record);
    pravix::Routine EndRoutine() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &FragileAttackBoostEffect::factor;
    pravix::Ref<TessalyEngine::GameObject> visual;
    pravix::Ref<GameEvtResolveTarget> lastEvent;
    AttackChange attackChange;
    // A hit raised its unit's reactions for the end to lower.
    bool reactionHeld = false;
    bool endStarted = false;
};
} // namespace Game
