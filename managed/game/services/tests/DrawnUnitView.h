#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// The test view of a unit with an atlas that holds a few frames of every animation a unit plays on the
// board (its idle, walk, hit, fall and pad jumps), so that each animation the game starts finds its frames.
inline SpriteView* AttachDrawnTestView(GridUnit* unit)
{
    SpriteView* view = AttachTestView(unit);
    auto* atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Unit Atlas"))->AddComponent<KiteAtlas>();
    for (const char* animation : {"idle", "walk", "hurt", "collapse", "land", "teleport_in", "teleport_out"})
        AddNumberedFrames(atlas, animation, 4);
    view->defaultAtlas = atlas;
    return view;
}
} // namespace Game
