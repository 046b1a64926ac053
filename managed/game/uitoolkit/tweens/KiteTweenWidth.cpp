#include "managed/game/uitoolkit/tweens/KiteTweenWidth.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenWidth, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Width");
    Game::KiteTweenWidth::DescribeEditorActions(c);
}
