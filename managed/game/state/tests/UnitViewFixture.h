#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Gives the view an atlas of the first frame of every animation a battle plays on a unit of its object's name,
// whether it stands for a roster member or not, as a unit's atlas in the content holds its frames.
inline void GiveTestFrames(SpriteView* view)
{
    const char* prefixes[] = {"unit-", "special-"};
    const char* animations[] = {"idle",  "rest",  "breathe", "appear",   "restore", "walk",   "fall",
                                "guard", "swing", "vanish",  "summoned", "hit",     "gather", "unleash"};
    auto* atlas = view->GetGameObject()->AddComponent<KiteAtlas>();
    const std::string name = view->GetGameObject()->GetName()->ToUTF8();
    for (const char* prefix : prefixes)
    {
        for (const char* animation : animations)
        {
            auto* frame = pravix::NewObject<KiteSpriteData>();
            frame->name = pravix::Str((prefix + name + "_" + animation + "_00").c_str());
            atlas->spriteList->Add(frame);
        }
    }
    view->defaultAtlas = atlas;
}

// Gives a test unit its sprite view as the scenes do: the view on the unit, its body drawing a child holding
// the sprite, its animation and the unit's frames, and the unit's own transform as the body its movements
// animate.
inline SpriteView* AttachTestView(GridUnit* unit)
{
    SpriteView* view = unit->GetGameObject()->AddComponent<SpriteView>();
    auto* drawing = pravix::NewObject<TessalyEngine::GameObject>(SpriteView::BodyObjectName());
    drawing->GetTransform()->SetParent(unit->GetTransform(), false);
    view->sprite = drawing->AddComponent<KiteSprite>();
    view->animation = drawing->AddComponent<KiteSpriteAnimation>();
    GiveTestFrames(view);
    unit->view = view;
    unit->body = unit->GetTransform();
    return view;
}
} // namespace Game
