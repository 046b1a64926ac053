#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Raises its unit's attack by factor while it lasts.
class AttackBoostEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(AttackBoostEffect, UnitEffectBase)
public:
    AttackBoostEffect() = default;

    static constexpr pravix::TextConstant<"attackboost"> TextId{};
    static BoostVisual Visual() { return {0.1f, BoostVisual::BoostSprite(), 0.07f, BoostVisual::BoostSound(), 0.35f}; }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return UnitEffectBase::GetIconName(); }

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    AttackChange attackChange;
    pravix::Ref<TessalyEngine::GameObject> visual;
};
} // namespace Game
