#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The renew without a reaction line that ends with its heal, its animation long over.
class QuickRenewAction : public ActionScriptBase
{
    PRAVIX_OBJECT(QuickRenewAction, ActionScriptBase)
public:
    QuickRenewAction() = default;

    static constexpr pravix::TextConstant<"cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"sparkle_small"> SecondSparkle{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(healFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
