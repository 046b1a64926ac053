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
inline constexpr pravix::TextConstant<"Front Layer"> FrontLayerPath{};
inline constexpr pravix::TextConstant<"Back Layer"> BackLayerPath{};
inline constexpr pravix::TextConstant<"Cells"> CellContainerPath{};
// The view's pan bounds find the background by this name too.
inline constexpr pravix::TextConstant<"Board Widget"> BackgroundPath{};
inline constexpr pravix::TextConstant<"Boards/Cell"> CellPrefab{};
inline constexpr pravix::TextConstant<"map-"> SpritePrefix{};
inline constexpr pravix::TextConstant<"-open_00"> OpeningFrame{};
inline constexpr pravix::TextConstant<"-open_"> OpeningAnimation{};
inline constexpr pravix::TextConstant<"-idle_"> IdleAnimation{};
inline constexpr pravix::TextConstant<"-intro_00"> IntroFrame{};
inline constexpr pravix::TextConstant<"-intro_"> IntroAnimation{};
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

    PRAVIX_FIELD(background, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(animatedPart, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(introPlayed, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(nameSuffix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(animSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(animPlayer, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(frontLayer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(backLayer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(frontLayerObjects, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(cellContainer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(blockedCells, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(cellCoords, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(cells, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridCell>>>);
    PRAVIX_FIELD(routes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<Route>>>);
    // The map's markers of the second kind, in child order.
    PRAVIX_FIELD(markers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<MarkerComponentB>>>);
    PRAVIX_FIELD(columns, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(rows, pravix::kFieldPublic, float) = 0;

private:
    // Shows the pair's first frame and plays its frames from the start.
    void PlayPair(pravix::String* firstFrame, pravix::String* animation, bool loop);
};
} // namespace Game
