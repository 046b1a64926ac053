#include "managed/game/state/NamedObjectLookup.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GoalTexts.h"

namespace Game
{
namespace NamedObjectLookup
{
using pravix::String;

ActionResolver* FindObjectInfo(String* name)
{
    TessalyEngine::GameObject* object = TessalyEngine::GameObject::Find(name);
    return object == nullptr ? nullptr : object->GetComponent<ActionResolver>();
}
} // namespace NamedObjectLookup
} // namespace Game
