#pragma once
#include <cstdint>

#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Lowers its unit's attack by powerScale while it lasts.
class WeakenEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(WeakenEffect, UnitEffectBase)
public:
    WeakenEffect() = default;

    static constexpr pravix::TextConstant<"weaken"> TextId{};
    static constexpr pravix::TextConstant<"weaken"> VisualName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return SlowEffect::IconName(); }

    PRAVIX_FIELD(powerScale, pravix::kFieldPublic, float) = 0;
    AttackChange attackChange;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
