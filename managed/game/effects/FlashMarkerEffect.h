#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// A timed marker that shows the empower visual and sound once at its start.
class FlashMarkerEffect : public TextedEffect<FlashMarkerEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(FlashMarkerEffect, UnitEffectBase, TextedEffect)
public:
    FlashMarkerEffect() = default;

    static constexpr pravix::TextConstant<"flash_marker"> TextId{};
    static constexpr pravix::TextConstant<"icon_flash"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
