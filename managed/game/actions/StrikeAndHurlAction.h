#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A waited hit and a three-cell throw.
class StrikeAndHurlAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeAndHurlAction, ActionScriptBase)
public:
    StrikeAndHurlAction() = default;
    static constexpr pravix::TextConstant<"hurl_cast"> CastSound{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
