#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A heavy blow without a burden.
class FirmStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FirmStrikeAction, ActionScriptBase)
public:
    FirmStrikeAction() = default;
    static constexpr pravix::TextConstant<"firm_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"firm_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.2f;
};
} // namespace Game
