#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteKeyNavigation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void KiteKeyNavigation::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KiteKeyNavigation>>>();
    list->Add(this);
}

void KiteKeyNavigation::OnDisable()
{
    if (list)
        list->Remove(this);
}
} // namespace Game
