#include "managed/game/state/RoundActor.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(RoundActor, TessalyEngine::PravixBehaviour) {}

namespace Game
{
RoundActor::RoundActor() : pointName(pravix::String::Empty()), choices(pravix::NewObject<pravix::List<int32_t>>()) {}

void RoundActor::Awake()
{
    pravix::List<pravix::Ref<RoundActor>>* actors = GameStateHub::Instance()->roundActors;
    if (!actors->Contains(this))
        actors->Add(this);
}

pravix::Routine RoundActor::RunRound()
{
    if (choices.Get() == nullptr || choices->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(NoChoicesText(), GetGameObject()->GetName()), this);
        co_return;
    }
    // A unit spawned onto a taken cell would take it from the unit that stands there; the round waits instead.
    if (GameStateHub::Instance()->SpawnPointTaken(pointName))
    {
        TessalyEngine::Debug::WriteWarning(pravix::String::Concat(PointTakenText(), pointName), this);
        co_return;
    }
    auto* picked = pravix::NewObject<pravix::List<int32_t>>();
    picked->Add((*choices)[TessalyEngine::Random::Range(0, choices->Count())]);
    co_yield StartCoroutine(GameStateHub::Instance()->MakeGroupSpawnRoutine(pointName, kind, picked).Get());
}

} // namespace Game
