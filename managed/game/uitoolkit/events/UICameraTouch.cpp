#include "managed/game/uitoolkit/events/UICameraTouch.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

GAME_CLASS(UICameraTouch, pravix::Object) {}

namespace Game
{
float UICameraTouch::TimeSincePress()
{
    return KiteUnscaledClock::GetTime() - pressTime;
}

bool UICameraTouch::IsOverUi()
{
    return TessalyEngine::Object::IsAlive(current.Get()) &&
           !TessalyEngine::Object::AreSame(current.Get(), UICamera::fallbackTarget.Get()) &&
           KiteTools::FindComponentUpwards<KiteRoot>(current.Get()) != nullptr;
}
} // namespace Game
