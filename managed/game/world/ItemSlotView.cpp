#include "managed/game/world/ItemSlotView.h"

#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(ItemSlotView, TessalyEngine::PravixBehaviour)
{
    c.StaticField("Selected", &Game::ItemSlotView::Selected);
}

namespace Game
{
using TessalyEngine::Color;

void ItemSlotView::SetItem(GameItem* item)
{
    auto* collider = GetComponent<TessalyEngine::Collider>();
    Icon->GetGameObject()->SetActive(item != nullptr);
    collider->SetEnabled(item != nullptr);
    if (item == nullptr)
    {
        Background->SetColor(EmptyColor);
        KindFrame->SetColor(EmptyColor);
        return;
    }
    Icon->SetSpriteName(item->iconName);
    Icon->MakePixelPerfect();
    Background->SetColor(FilledColor);
    const Color kind = item->GetKindColor();
    KindFrame->SetColor(Color(kind.r, kind.g, kind.b, 0.5f));
}

void ItemSlotView::SetSelected(bool selected)
{
    const Color colour = selected ? SelectedColor : Icon->GetGameObject()->GetActiveSelf() ? FilledColor : EmptyColor;
    Background->SetColor(colour);
    GetComponent<KiteButtonColor>()->SetDefaultColor(Background->GetColor());
    if (!selected)
        return;
    // A destroyed slot view counts as none selected.
    if (TessalyEngine::Object::IsAlive(Selected.Get()) && Selected.Get() != this)
        Selected->SetSelected(false);
    Selected = this;
}
} // namespace Game
