#include "managed/game/services/MessageTarget.h"

#include "managed/engine/Transform.h"

namespace Game
{
TessalyEngine::GameObject* FindMessageTarget(TessalyEngine::Component* sender, bool useParent, bool useSelf,
                                             pravix::String* targetName)
{
    if (useParent)
    {
        TessalyEngine::Transform* parent = sender->GetTransform()->GetParent();
        return parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    if (useSelf)
        return sender->GetGameObject();
    return TessalyEngine::GameObject::Find(targetName);
}
} // namespace Game
