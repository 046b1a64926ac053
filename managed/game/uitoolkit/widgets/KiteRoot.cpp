#include "managed/game/uitoolkit/widgets/KiteRoot.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteRoot, TessalyEngine::PravixBehaviour)
{
    c.Field("scalingStyle", &Game::KiteRoot::scalingStyle);
}

namespace Game
{
void KiteRoot::Broadcast(pravix::String* message)
{
    if (!list)
        return;
    for (int32_t i = 0; i < list->count; i++)
    {
        KiteRoot* root = list->GetAt(i).Get();
        if (TessalyEngine::Object::IsAlive(root))
            root->BroadcastMessage(message, TessalyEngine::kDontRequireReceiver);
    }
}

void KiteRoot::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KiteRoot>>>();
    list->Add(this);
}

void KiteRoot::OnDisable()
{
    if (list)
        list->Remove(this);
}
} // namespace Game
