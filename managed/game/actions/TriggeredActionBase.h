#pragma once

#include "managed/game/actions/ActionScriptBase.h"

namespace Game
{
// The base of the reaction actions that a battle event starts: the event that started the current reaction,
// which the reaction checks or casts to the record it expects.
class TriggeredActionBase : public ActionScriptBase
{
    PRAVIX_OBJECT(TriggeredActionBase, ActionScriptBase)
public:
    TriggeredActionBase() = default;

    // What every event handler does with an event about the subject: nothing when the subject is not the
    // owner; else the owner's pendingReactions raised, the record kept and the action's routine started, which
    // lowers the count once on its way out.
    void StartReaction(GridUnit* subject, pravix::Object* record);

    pravix::Ref<pravix::Object> linkedObject;
};
} // namespace Game
