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

    PRAVIX_MESSAGE(void, Start) override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_flash">(); }

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
