#include "managed/game/screens/AdvanceController.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(AdvanceController, TessalyEngine::PravixBehaviour)
{
    c.Field("advanceRequested", &Game::AdvanceController::advanceRequested);
    c.Field("skipRequested", &Game::AdvanceController::skipRequested);
    c.Field("currentText", &Game::AdvanceController::currentText);
}

GAME_CLASS(TextSkipMark, TessalyEngine::PravixBehaviour)
{
    c.Field("mark", &Game::TextSkipMark::mark);
}

namespace Game
{
AdvanceController* AdvanceController::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<AdvanceController>();
    return s_Instance;
}
} // namespace Game
