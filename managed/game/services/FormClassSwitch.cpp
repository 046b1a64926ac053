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

GAME_CLASS(FontSizeVariant, Game::FormClassSwitch) {}

GAME_CLASS(LayoutVariant, Game::FormClassSwitch) {}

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
