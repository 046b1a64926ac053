#pragma once
#include <cstdint>

#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Lowers its unit's attack by powerScale while it lasts.
class WeakenEffect : public TextedEffect<WeakenEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(WeakenEffect, UnitEffectBase, TextedEffect)
public:
    WeakenEffect() = default;

    static constexpr pravix::TextConstant<"weaken"> TextId{};
    static constexpr pravix::TextConstant<"weaken"> VisualName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetIconName() override { return SlowEffect::IconName(); }

    PRAVIX_FIELD(powerScale, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &WeakenEffect::powerScale;
    AttackChange attackChange;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
