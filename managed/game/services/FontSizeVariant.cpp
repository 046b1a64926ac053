#include "managed/game/services/FontSizeVariant.h"

#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/NoOpMarker.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/uitoolkit/receivers/KiteDragScrollView.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/widgets/KiteTable.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(FontSizeVariant, Game::FormClassSwitch) {}

namespace Game
{
void FontSizeVariant::ApplyLayoutA()
{
    GetComponent<UILabel>()->SetFontSize(fontSizeA);
    refreshPending = true;
}

void FontSizeVariant::RecordLayoutA()
{
    fontSizeA = GetComponent<UILabel>()->GetFontSize();
}

void FontSizeVariant::RecordLayoutB()
{
    fontSizeB = GetComponent<UILabel>()->GetFontSize();
}

void FontSizeVariant::ApplyLayoutB()
{
    GetComponent<UILabel>()->SetFontSize(fontSizeB);
}

void FontSizeVariant::LateUpdate()
{
    if (!refreshPending)
        return;
    refreshPending = false;
    KiteDragScrollView* companion = GetComponent<KiteDragScrollView>();
    if (companion == nullptr)
        return;
    GetTransform()->GetParent()->GetComponent<KiteTable>()->Reposition();
    companion->scrollView->UpdateScrollBars(true);
}
} // namespace Game
