#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Pravix/Array.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Calls a pack along the acting unit's rows, up to eight columns either side, 0.3 s apart.
class SummonPackAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SummonPackAction, ActionScriptBase)
public:
    SummonPackAction() = default;
    static constexpr pravix::TextConstant<"attack_c"> CastAnimation{};
    static constexpr pravix::TextConstant<"pack_summon"> PackSound{};
    // The drain's sound.
    static constexpr pravix::TextConstant<"drain"> SecondPackSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(packSize, pravix::kFieldPublic, int32_t) = 4;
    PRAVIX_FIELD(packContentIndex, pravix::kFieldPublic, int32_t) = 23;
};
} // namespace Game
