#pragma once
#include <cstdint>

#include "managed/game/actions/TriggeredActionBase.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The acting unit guards itself and takes a boost, holding its pose meanwhile.
class FortifyAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FortifyAction, ActionScriptBase)
public:
    FortifyAction() = default;

    static constexpr pravix::TextConstant<"fortify"> OwnAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
    PRAVIX_FIELD(effectFactor, pravix::kFieldPublic, float) = 0.3f;
};
} // namespace Game
