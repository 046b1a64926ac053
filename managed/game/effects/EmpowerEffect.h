#pragma once
#include <cstdint>

#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/MoveChange.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Raises its unit's attack by powerScale and its move range by moveBonus while it lasts.
class EmpowerEffect : public TextedEffect<EmpowerEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(EmpowerEffect, UnitEffectBase, TextedEffect)
public:
    EmpowerEffect() = default;

    static constexpr pravix::TextConstant<"empower"> TextId{};
    // Shared with the effects that show a unit acting beyond itself.
    static constexpr pravix::TextConstant<"icon_power"> IconName{};
    static constexpr pravix::TextConstant<"empower"> VisualName{};
    static constexpr pravix::TextConstant<"empower"> SoundName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(powerScale, pravix::kFieldPublic, float) = 0.6f;
    static constexpr auto DescribedNumber = &EmpowerEffect::powerScale;
    PRAVIX_FIELD(moveBonus, pravix::kFieldPublic, int32_t) = 1;
    AttackChange attackChange;
    MoveChange moveChange;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
