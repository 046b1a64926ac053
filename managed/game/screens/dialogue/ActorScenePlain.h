#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "managed/game/screens/dialogue/ActorScene.h"

namespace Game
{
// Waits a tap, walks its four actors in for 2 s, waits three taps and walks them out again.
class ActorScenePlain : public ActorScene
{
    PRAVIX_OBJECT(ActorScenePlain, ActorScene)
public:
    ActorScenePlain() = default;

protected:
    pravix::Routine MakeMainRoutine() override;
};
} // namespace Game
