#pragma once

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A quick blow at the target cell's occupant: the plain roll lands at the animation's strike frame, and the
// script ends there, the animation still playing. Unlike the dodging QuickStrikeAction, nothing is rolled
// against it.
class PlainQuickStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PlainQuickStrikeAction, ActionScriptBase)
public:
    PlainQuickStrikeAction() = default;

    static pravix::String* AnimationName() { return pravix::Literal<"quick">(); }
    static pravix::String* SoundName() { return pravix::Literal<"quick_hit">(); }
    static pravix::String* StrikeFrame() { return pravix::Literal<"04">(); }

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
