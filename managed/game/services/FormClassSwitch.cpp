#include "managed/game/services/FormClassSwitch.h"

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/NoOpMarker.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(FormClassSwitch, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void FormClassSwitch::Start()
{
    if (skipWhenMarked && TessalyEngine::Object::FindOneOfType<NoOpMarker>() != nullptr)
    {
        SetEnabled(false);
        return;
    }
    ApplyForFormClass();
}

void FormClassSwitch::Reapply()
{
    ApplyForFormClass();
}

void FormClassSwitch::ApplyForFormClass()
{
    currentFormClass = ScreenInfo::GetFormClass();
    if (currentFormClass == formClass)
        ApplyLayoutA();
}
} // namespace Game
