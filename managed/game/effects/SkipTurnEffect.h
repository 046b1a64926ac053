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

    static constexpr pravix::TextConstant<"skip_turn"> TextId{};
    static constexpr pravix::TextConstant<"icon_skip"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override { return IconName(); }
};
} // namespace Game
