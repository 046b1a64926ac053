#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/List.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Replaces the boss by its second form (listed unit 96) on its cell and in its place in the turn order, after
// dismissing its minions; every unit keeps a lasting mark of the change.
class TransformAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TransformAction, ActionScriptBase)
public:
    TransformAction() = default;
    static constexpr pravix::TextConstant<"transform_voice"> TransformVoice{};
    static constexpr pravix::TextConstant<"transform"> TransformPose{};
    static constexpr pravix::TextConstant<"dismiss_"> DismissPrefix{};
    static constexpr int32_t kReactionId = 125;
    static constexpr int32_t kSecondForm = 96;
    static constexpr float kFormChangeFactor = 0.3f;
    // The active units of the other side that are not tracked fade out and leave the board and the turn list.
    static void DismissMinions();
    static bool IsNotTracked(GridUnit* unit);
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
