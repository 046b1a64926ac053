#pragma once
#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
class ActionScriptBase;

// How much the computer's choice of action favours one action.
class AiActionWeight : public pravix::Object
{
    PRAVIX_OBJECT(AiActionWeight, pravix::Object)
public:
    AiActionWeight() = default;

    PRAVIX_FIELD(action, pravix::kFieldPublic, pravix::Ref<ActionScriptBase>);
    PRAVIX_FIELD(weight, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
