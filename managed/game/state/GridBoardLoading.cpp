#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
void DestroyPart(GameObject* part)
{
    if (Object::IsAlive(part))
        Object::Destroy(part);
}

// A map's scenery layers stand under the battle root once it has started, so they outlive the map otherwise.
void DestroyLayer(TessalyEngine::Transform* layer)
{
    if (Object::IsAlive(layer))
        DestroyPart(layer->GetGameObject());
}
} // namespace

void GridBoard::Awake()
{
    if (Instance() == nullptr)
        SetInstance(this);
}

void GridBoard::Start()
{
    GameObject* root = GameObject::Find(BoardRootName());
    boardRoot = root != nullptr ? root->GetTransform() : nullptr;
}

void GridBoard::LoadBoard(pravix::String* name, bool keepUnits)
{
    pravix::String* resolved = ContentDatabase::ResolveSceneName(name);
    // Checked before the old board goes, so that a bad name leaves a board to play on.
    Object* loaded = TessalyEngine::Resources::Load(pravix::String::Concat(BoardPrefabPath(), resolved));
    if (loaded == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(MissingBoardText(), resolved), this);
        return;
    }
    GameObject* prefab = pravix::Cast<GameObject>(loaded);

    if (Object::IsAlive(currentLayout))
    {
        DestroyPart(currentLayout->backdrop);
        DestroyPart(currentLayout->foreground);
        if (BoardMap* map = currentLayout->GetComponent<BoardMap>())
        {
            DestroyLayer(map->frontLayer);
            DestroyLayer(map->backLayer);
        }
        if (!keepUnits)
        {
            GameStateHub* hub = GameStateHub::Instance();
            for (int32_t i = 0; i < hub->units->Count(); i++)
            {
                GridUnit* unit = (*hub->units)[i];
                unit->SetCellKind(GridCell::kFree);
                unit->SetCellOccupant(nullptr);
                if (Object::IsAlive(unit))
                    Object::Destroy(unit->GetGameObject());
            }
            hub->partySize = 0;
            hub->units->Clear();
            GameContentLists::Instance()->markedUnits->Clear();
        }
        GameObject* old = currentLayout->GetGameObject();
        old->SetActive(false);
        loadedBoards->Remove(old->GetName());
        Object::Destroy(old);
    }

    GameObject* board = pravix::Cast<GameObject>(Object::Instantiate(prefab));
    BoardLayout* layout = board->GetComponent<BoardLayout>();
    board->SetName(resolved);
    TessalyEngine::Transform* transform = board->GetTransform();
    transform->SetParent(boardRoot);
    transform->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    transform->SetLocalPosition(TessalyEngine::Vector3(0, 0, 0));
    // The battle camera looks at the origin, so the root stands the shown board's middle cell there; a board
    // of any size is seen whole.
    if (boardRoot != nullptr && layout->width > 0 && layout->height > 0)
        boardRoot->SetLocalPosition(TessalyEngine::Vector3(-(layout->width - 1) * 0.5f, -(layout->height - 1) * 0.5f,
                                                           boardRoot->GetLocalPosition().z));
    loadedBoards->Add(resolved, layout);

    if (cells == nullptr)
        cells = pravix::NewObject<CellTable>();
    else
        cells->Clear();
    // A board map's cells are those its grid was last built with, paired with their coordinates by index.
    BoardMap* map = board->GetComponent<BoardMap>();
    pravix::List<TessalyEngine::Vector2>* positions = map != nullptr ? map->cellCoords.Get() : layout->positions.Get();
    pravix::List<pravix::Ref<GridCell>>* boardCells = map != nullptr ? map->cells.Get() : layout->cells.Get();
    for (int32_t i = 0; i < positions->Count(); i++)
        cells->Add((*positions)[i], (*boardCells)[i]);
    currentLayout = layout;
}

void GridBoard::ClearPathMarkers()
{
    selectedCell = nullptr;
    GridBoard* shared = Instance();
    PointStack* markers = shared->pathMarkers;
    while (markers->Count() > 0)
    {
        const TessalyEngine::Vector2 point = (*markers)[markers->Count() - 1];
        markers->RemoveAt(markers->Count() - 1);
        GameObject* marker = shared->cells->Get(point)->pathMarker;
        if (marker == nullptr)
            pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
        Object::Destroy(marker);
    }
}
} // namespace Game
