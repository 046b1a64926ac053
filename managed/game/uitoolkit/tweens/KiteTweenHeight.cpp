#include "managed/game/uitoolkit/tweens/KiteTweenHeight.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenHeight, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Height");
    Game::KiteTweenHeight::DescribeEditorActions(c);
}
