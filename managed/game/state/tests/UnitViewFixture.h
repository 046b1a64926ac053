#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Gives a test unit its sprite view as the scenes do: the view on the unit, its body drawing a child holding
// the sprite and its animation, and the unit's own transform as the body its movements animate.
inline SpriteView* AttachTestView(GridUnit* unit)
{
    SpriteView* view = unit->GetGameObject()->AddComponent<SpriteView>();
    auto* drawing = pravix::NewObject<TessalyEngine::GameObject>(SpriteView::BodyObjectName());
    drawing->GetTransform()->SetParent(unit->GetTransform(), false);
    view->sprite = drawing->AddComponent<KiteSprite>();
    view->animation = drawing->AddComponent<KiteSpriteAnimation>();
    unit->view = view;
    unit->body = unit->GetTransform();
    return view;
}
} // namespace Game
