#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionScriptBase;

// The boss's vanishing and reappearance on the grid point, with or without its sounds, its action then
// spent; the acting unit of the action moves.
pravix::Routine MakeBossRelocationRoutine(ActionScriptBase* action, TessalyEngine::Vector2 point, bool withSounds);
// Every active computer-side minion loses its link to the boss.
void ReleaseMinions();
} // namespace Game
