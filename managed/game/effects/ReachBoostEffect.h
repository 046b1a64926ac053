#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
class ActionScriptBase;

// Raises its unit's attack by factor and the reach of the actions it has at its start by three cells while it
// lasts.
class ReachBoostEffect : public TextedEffect<ReachBoostEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(ReachBoostEffect, UnitEffectBase, TextedEffect)
public:
    ReachBoostEffect() = default;

    static constexpr pravix::TextConstant<"reachboost"> TextId{};
    static constexpr float kReach = 3.0f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &ReachBoostEffect::factor;
    AttackChange attackChange;
    // The actions the start reached further, which the end takes back.
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> reached;
};
} // namespace Game
