#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// The owner's bare roll, never doubled, left resolving.
class PlainShotAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PlainShotAction, ActionScriptBase)
public:
    PlainShotAction() = default;
    static constexpr pravix::TextConstant<"plain_shot"> ShotSound{};
    static constexpr int32_t kShotFramesPerSecond = 12;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
