#include "managed/game/screens/AdvanceController.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AdvanceController, TessalyEngine::PravixBehaviour) {}

namespace Game
{
AdvanceController* AdvanceController::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<AdvanceController>();
    return s_Instance;
}
} // namespace Game
