#pragma once
#include <cstdint>

#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Raises its unit's defence by amountPerAlly for every ally beside it, counted again at each turn step; it lasts
// until something ends it.
class FormationGuardEffect : public TextedEffect<FormationGuardEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(FormationGuardEffect, UnitEffectBase, TextedEffect)
public:
    FormationGuardEffect() = default;

    static constexpr pravix::TextConstant<"formation"> TextId{};
    static constexpr pravix::TextConstant<"icon_defence"> IconName{};
    static BoostVisual Visual()
    {
        return {-1.0f, BoostVisual::FormationSprite(), 0.02f, BoostVisual::GuardSound(), 0.4f};
    }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(amountPerAlly, pravix::kFieldPublic, int32_t) = 0;
    // The defence added now, which the end takes back.
    PRAVIX_FIELD(bonus, pravix::kFieldPublic, int32_t) = 0;
    static constexpr auto DescribedNumber = &FormationGuardEffect::bonus;

private:
    void Recount();
};
} // namespace Game
