#include "managed/game/uitoolkit/tweens/KiteTweenFieldOfView.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenFieldOfView, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Field of View");
    Game::KiteTweenFieldOfView::DescribeEditorActions(c);
}
