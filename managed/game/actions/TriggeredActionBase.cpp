#include "managed/game/actions/TriggeredActionBase.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(TriggeredActionBase, Game::ActionScriptBase) {}

namespace Game
{
void TriggeredActionBase::StartReaction(GridUnit* subject, pravix::Object* record)
{
    if (TessalyEngine::Object::AreDifferent(subject, owner))
        return;
    // Both gone: equal, but there is no count to raise.
    if (subject == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    subject->pendingReactions += 1;
    linkedObject = record;
    StartCoroutine(MakeActionRoutine().Get());
}
} // namespace Game
