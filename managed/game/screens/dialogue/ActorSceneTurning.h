#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/screens/dialogue/ActorScene.h"

namespace Game
{
// Like the plain scene at 1.5 s a walk, over four taps; the actor of one name turns on arrival and the
// others turn before they leave, and each fades only when its walk is done.
class ActorSceneTurning : public ActorScene
{
    PRAVIX_OBJECT(ActorSceneTurning, ActorScene)
public:
    ActorSceneTurning() = default;

    static constexpr pravix::TextConstant<"Scout"> ActorNameTurn{};

protected:
    pravix::Routine MakeMainRoutine() override;
    float FadeDelay(float duration) const override { return duration; }
};
} // namespace Game
