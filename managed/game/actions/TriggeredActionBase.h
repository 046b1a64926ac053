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

    pravix::Ref<pravix::Object> linkedObject;
};
} // namespace Game
