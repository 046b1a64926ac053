#include "managed/game/actions/TeamStrikeSteps.h"

#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/GridUnit.h"

namespace Game::TeamStrikeSteps
{
using TessalyEngine::Object;

pravix::String* StrikeFrame(const char* name)
{
    return pravix::Str(name);
}

int32_t StrikePushCells(bool critical)
{
    return critical ? 2 : 1;
}

ActionScriptBase* NamedAction(GridUnit* unit, pravix::String* text)
{
    for (int32_t i = 0; unit->actions.Get() != nullptr && i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        if (Object::IsAlive(action) && action->GetGameObject()->GetName()->Contains(text))
            return action;
    }
    return nullptr;
}
} // namespace Game::TeamStrikeSteps
