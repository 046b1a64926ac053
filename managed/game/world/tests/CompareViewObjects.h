#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"

namespace Game
{
// The comparison panel as its prefab holds it: the hover tooltip beside it and, a row each, the name, current
// and new labels and the arrow; every object under the parent when one is given.
inline ItemCompareView* MakeCompareView(TessalyEngine::GameObject* parent = nullptr)
{
    auto* view = Make<ItemCompareView>("Compare", parent);
    view->GetGameObject()->AddComponent<HoverTooltip>();
    view->nameLabels = pravix::NewObject<ItemCompareView::LabelList>();
    view->currentLabels = pravix::NewObject<ItemCompareView::LabelList>();
    view->newLabels = pravix::NewObject<ItemCompareView::LabelList>();
    view->arrowSprites = pravix::NewObject<ItemCompareView::SpriteList>();
    for (int32_t i = 0; i < ItemCompareView::kRowCount; i++)
    {
        view->nameLabels->Add(Make<UILabel>("Name", parent));
        view->currentLabels->Add(Make<UILabel>("Now", parent));
        view->newLabels->Add(Make<UILabel>("Next", parent));
        view->arrowSprites->Add(Make<KiteSprite>("Arrow", parent));
    }
    return view;
}
} // namespace Game
