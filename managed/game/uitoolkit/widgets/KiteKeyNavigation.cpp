#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"

GAME_CLASS(KiteKeyNavigation, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void KiteKeyNavigation::OnEnable()
{
    if (!list)
        list = pravix::New<GameGenericList<pravix::Ref<KiteKeyNavigation>>>();
    list->Add(this);
    if (m_Started)
        SelectAtStart();
}

void KiteKeyNavigation::Start()
{
    m_Started = true;
    SelectAtStart();
}

void KiteKeyNavigation::SelectAtStart()
{
    if (startsSelected)
        UICamera::SetSelectedObject(GetGameObject());
}

void KiteKeyNavigation::OnDisable()
{
    if (list)
        list->Remove(this);
}
} // namespace Game
