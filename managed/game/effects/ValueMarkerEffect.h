#pragma once
#include <cstdint>

#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// A timed marker that shows the break visual and sound once at its start and its value in its description.
class ValueMarkerEffect : public TextedEffect<ValueMarkerEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(ValueMarkerEffect, UnitEffectBase, TextedEffect)
public:
    ValueMarkerEffect() = default;

    static constexpr pravix::TextConstant<"value_marker"> TextId{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::String* GetIconName() override { return ArmourBreakEffect::IconName(); }

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 0;
    static constexpr auto DescribedNumber = &ValueMarkerEffect::value;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
