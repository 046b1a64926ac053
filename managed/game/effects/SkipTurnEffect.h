#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Its unit loses its turns while it lasts.
class SkipTurnEffect : public TextedEffect<SkipTurnEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(SkipTurnEffect, UnitEffectBase, TextedEffect)
public:
    SkipTurnEffect() = default;

    static constexpr pravix::TextConstant<"skip_turn"> TextId{};
    static constexpr pravix::TextConstant<"icon_skip"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
};
} // namespace Game
