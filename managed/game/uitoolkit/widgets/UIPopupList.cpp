#include "managed/game/uitoolkit/widgets/UIPopupList.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

GAME_CLASS(UIPopupList, TessalyEngine::PravixBehaviour) {}

namespace Game
{
bool UIPopupList::IsOpen()
{
    UIPopupList* list = current.Get();
    return TessalyEngine::Object::IsAlive(list) && (TessalyEngine::Object::IsAlive(list->openList.Get()) ||
                                                    list->fadeOutEndTime > KiteUnscaledClock::GetTime());
}
} // namespace Game
