#pragma once

#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace Game
{
// The title's parade and the ending's pictures walk copies of a template sprite.
// A copy of the original under its parent, placed, turned and scaled as it is.
TessalyEngine::GameObject* CopyInPlace(TessalyEngine::GameObject* original);
// Puts the copy's sprite on the atlas and starts its animation over from the atlas's frames.
void ShowAtlas(TessalyEngine::GameObject* copy, KiteAtlas* atlas);
} // namespace Game
