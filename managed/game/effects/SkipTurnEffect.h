#pragma once
#include <cstdint>

#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// Its unit loses its turns while it lasts.
class SkipTurnEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(SkipTurnEffect, UnitEffectBase)
public:
    SkipTurnEffect() = default;

    static pravix::String* TextId() { return pravix::Literal<"skip_turn">(); }
    static pravix::String* IconName() { return pravix::Literal<"icon_skip">(); }

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return IconName(); }
};
} // namespace Game
