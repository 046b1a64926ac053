#include "managed/game/services/LayoutVariant.h"

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/NoOpMarker.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(LayoutVariant, Game::FormClassSwitch) {}

namespace Game
{
void LayoutVariant::ApplyLayoutA()
{
    GetTransform()->SetLocalPosition(positionA);
    GetTransform()->SetLocalScale(scaleA);
}

void LayoutVariant::RecordLayoutA()
{
    positionA = GetTransform()->GetLocalPosition();
    scaleA = GetTransform()->GetLocalScale();
}

void LayoutVariant::RecordLayoutB()
{
    positionB = GetTransform()->GetLocalPosition();
    scaleB = GetTransform()->GetLocalScale();
}

void LayoutVariant::ApplyLayoutB()
{
    GetTransform()->SetLocalPosition(positionB);
    GetTransform()->SetLocalScale(scaleB);
}
} // namespace Game
