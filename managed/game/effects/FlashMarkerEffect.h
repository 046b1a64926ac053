#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A timed marker that shows the empower visual and sound once at its start.
class FlashMarkerEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(FlashMarkerEffect, UnitEffectBase)
public:
    FlashMarkerEffect() = default;

    static constexpr pravix::TextConstant<"flash_marker"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return pravix::Literal<"icon_flash">(); }

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
