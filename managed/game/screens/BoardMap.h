#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridCell;
class KiteSprite;
class KiteSpriteAnimation;
class MarkerComponentB;
class Route;

namespace BoardMapText
{
inline pravix::String* FrontLayerPath()
{
    return pravix::Literal<"Front Layer">();
}
inline pravix::String* BackLayerPath()
{
    return pravix::Literal<"Back Layer">();
}
inline pravix::String* CellContainerPath()
{
    return pravix::Literal<"Cells">();
}
// The view's pan bounds find the background by this name too.
inline pravix::String* BackgroundPath()
{
    return pravix::Literal<"Board Widget">();
}
inline pravix::String* CellPrefab()
{
    return pravix::Literal<"Boards/Cell">();
}
inline pravix::String* SpritePrefix()
{
    return pravix::Literal<"map-">();
}
inline pravix::String* OpeningFrame()
{
    return pravix::Literal<"-open_00">();
}
inline pravix::String* OpeningAnimation()
{
    return pravix::Literal<"-open_">();
}
inline pravix::String* IdleAnimation()
{
    return pravix::Literal<"-idle_">();
}
inline pravix::String* IntroFrame()
{
    return pravix::Literal<"-intro_00">();
}
inline pravix::String* IntroAnimation()
{
    return pravix::Literal<"-intro_">();
}
} // namespace BoardMapText

// The root of a battle map prefab: its grid of cells and their coordinates, the blocked cells, its routes,
// two scenery layers and an animated part that plays an opening, an intro loop and an idle loop. The grid
// is built once, by BuildGrid, and saved with the map. Main thread only.
class BoardMap : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardMap, TessalyEngine::PravixBehaviour)
public:
    BoardMap();

    // Takes its name's frames, collects the front scenery and, in play, moves both scenery layers under the
    // battle root; a map whose intro has played starts idling; the view's pan bounds follow the background.
    PRAVIX_MESSAGE(void, Start);

    // Each returns its routine unstarted.
    pravix::Routine MakeOpeningRoutine();
    pravix::Routine MakeIntroRoutine();
    pravix::Routine MakeIdleRoutine();
    // Rebuilds the cells, their coordinates, the routes and the markers; blocked coordinates mark their cells blocked.
    // Without the background child only cellContainer changes.
    void BuildGrid();

    static constexpr float kOpeningSeconds = 0.1f;
    static constexpr float kIntroSeconds = 4.0f;

    pravix::Ref<KiteSprite> background;
    pravix::Ref<TessalyEngine::GameObject> animatedPart;
    bool introPlayed = false;
    pravix::Ref<pravix::String> nameSuffix;
    pravix::Ref<KiteSprite> animSprite;
    pravix::Ref<KiteSpriteAnimation> animPlayer;
    pravix::Ref<TessalyEngine::Transform> frontLayer;
    pravix::Ref<TessalyEngine::Transform> backLayer;
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>> frontLayerObjects;
    pravix::Ref<TessalyEngine::Transform> cellContainer;
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> blockedCells;
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> cellCoords;
    pravix::Ref<pravix::List<pravix::Ref<GridCell>>> cells;
    pravix::Ref<pravix::List<pravix::Ref<Route>>> routes;
    // The map's markers of the second kind, in child order.
    pravix::Ref<pravix::List<pravix::Ref<MarkerComponentB>>> markers;
    float columns = 0;
    float rows = 0;

private:
    // Shows the pair's first frame and plays its frames from the start.
    void PlayPair(pravix::String* firstFrame, pravix::String* animation, bool loop);
};
} // namespace Game
