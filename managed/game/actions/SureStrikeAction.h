#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A blow that always lands the acting unit's lowest attack value, after its animation has played out.
class SureStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(SureStrikeAction, ActionScriptBase)
public:
    SureStrikeAction() = default;

    static constexpr pravix::TextConstant<"sure"> AnimationName{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
