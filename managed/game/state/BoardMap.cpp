#include "managed/game/state/BoardMap.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Application.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameText.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/Route.h"
#include "managed/game/state/SceneMarkers.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(BoardMap, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

BoardMap::BoardMap()
    : frontLayerObjects(pravix::New<pravix::List<pravix::Ref<GameObject>>>()),
      blockedCells(pravix::New<pravix::List<Vector2>>()), cellCoords(pravix::New<pravix::List<Vector2>>()),
      cells(pravix::New<pravix::List<pravix::Ref<GridCell>>>()),
      routes(pravix::New<pravix::List<pravix::Ref<Route>>>()),
      markers(pravix::New<pravix::List<pravix::Ref<MarkerComponentB>>>())
{
}

void BoardMap::Start()
{
    pravix::String* name = GetGameObject()->GetName();
    nameSuffix = name->Length() > 4 ? name->Substring(4, name->Length() - 4) : pravix::String::Empty();
    if (Object::IsAlive(animSprite) && Object::IsAlive(animatedPart))
    {
        animSprite = animatedPart->GetComponent<KiteSprite>();
        animPlayer = animatedPart->GetComponent<KiteSpriteAnimation>();
    }
    const bool playing = TessalyEngine::Application::GetIsPlaying();
    Transform* battleRoot = playing ? GameStateHub::Instance()->markerTransform.Get() : nullptr;
    auto moveUnderBattleRoot = [&](Transform* layer)
    {
        if (!Object::IsAlive(battleRoot))
            return;
        layer->SetParent(battleRoot, true);
        layer->SetLocalScale(Vector3(1, 1, 1));
    };
    frontLayer = GetTransform()->FindChildByPath(BoardMapText::FrontLayerPath());
    if (Object::IsAlive(frontLayer))
    {
        frontLayerObjects->Clear();
        for (const pravix::Ref<Transform>& part : *frontLayer->CollectComponentsInChildren<Transform>())
            if (part.Get() != frontLayer.Get())
                frontLayerObjects->Add(part->GetGameObject());
        moveUnderBattleRoot(frontLayer);
    }
    backLayer = GetTransform()->FindChildByPath(BoardMapText::BackLayerPath());
    if (Object::IsAlive(backLayer))
        moveUnderBattleRoot(backLayer);
    if (introPlayed)
        StartCoroutine(MakeIdleRoutine().Get());
    if (StickCameraPan* bounds = Object::FindOneOfType<StickCameraPan>())
        bounds->Refresh();
}

void BoardMap::PlayPair(pravix::String* firstFrame, pravix::String* animation, bool loop)
{
    animSprite->SetSpriteName(JoinTexts({BoardMapText::SpritePrefix(), nameSuffix, firstFrame}));
    animPlayer->SetNamePrefix(JoinTexts({BoardMapText::SpritePrefix(), nameSuffix, animation}));
    animPlayer->SetLoop(loop);
    animPlayer->Restart(false);
    animPlayer->SetEnabled(true);
}

pravix::Routine BoardMap::MakeOpeningRoutine()
{
    PlayPair(BoardMapText::OpeningFrame(), BoardMapText::OpeningAnimation(), false);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kOpeningSeconds);
}

pravix::Routine BoardMap::MakeIdleRoutine()
{
    PlayPair(GameText::FirstFrameSuffix(), BoardMapText::IdleAnimation(), true);
    co_return;
}

pravix::Routine BoardMap::MakeIntroRoutine()
{
    if (!introPlayed)
    {
        introPlayed = true;
        co_yield StartCoroutine(MakeOpeningRoutine().Get());
    }
    PlayPair(BoardMapText::IntroFrame(), BoardMapText::IntroAnimation(), true);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kIntroSeconds);
    if (GetGameObject()->GetActiveSelf())
        StartCoroutine(MakeIdleRoutine().Get());
}

void BoardMap::BuildGrid()
{
    cellContainer = GetTransform()->FindChildByPath(BoardMapText::CellContainerPath());
    Transform* backgroundChild = GetTransform()->FindChildByPath(BoardMapText::BackgroundPath());
    if (backgroundChild == nullptr)
        return;
    background = backgroundChild->GetComponent<KiteSprite>();

    if (cells)
    {
        for (int32_t k = 0; k < cells->Count(); k++)
        {
            if (Object::IsAlive((*cells)[k].Get()))
                Object::DestroyImmediate((*cells)[k]->GetGameObject());
        }
        cells->Clear();
    }
    else
        cells = pravix::New<pravix::List<pravix::Ref<GridCell>>>();
    cellCoords = pravix::New<pravix::List<Vector2>>();
    if (!blockedCells)
        blockedCells = pravix::New<pravix::List<Vector2>>();
    routes = pravix::New<pravix::List<pravix::Ref<Route>>>();
    markers = pravix::New<pravix::List<pravix::Ref<MarkerComponentB>>>();
    for (const pravix::Ref<GridCell>& stray : *CollectComponentsInChildren<GridCell>())
        Object::DestroyImmediate(stray->GetGameObject());

    GridBoard* board = GridBoard::Instance();
    const float spacing = board->cellSpacing;
    const float angle = board->gridAngle;
    for (int32_t i = 0; i < static_cast<int32_t>(columns); i++)
    {
        for (int32_t j = 0; j < static_cast<int32_t>(rows); j++)
        {
            auto* prefab = TessalyEngine::Resources::Load(BoardMapText::CellPrefab());
            auto* copy = pravix::Cast<GameObject>(
                Object::Instantiate(prefab, cellContainer->GetPosition(), TessalyEngine::Quaternion(0, 0, 0, 1)));
            Transform* place = copy->GetTransform();
            place->Rotate(0, 0, -angle);
            place->Translate(static_cast<float>(i) * spacing, 0, 0, TessalyEngine::kSpaceSelf);
            place->Rotate(0, 0, 2 * angle);
            place->Translate(static_cast<float>(j) * spacing, 0, 0, TessalyEngine::kSpaceSelf);
            GridCell* cell = copy->GetComponent<GridCell>();
            cell->point = Vector2(static_cast<float>(i), static_cast<float>(j));
            cellCoords->Add(cell->point);
            cells->Add(cell);
            place->SetParent(cellContainer, true);
            place->SetRotation(cellContainer->GetRotation());
            copy->GetComponent<KiteSprite>()->MakePixelPerfect();
        }
    }
    for (const pravix::Ref<Route>& route : *CollectComponentsInChildren<Route>())
        routes->Add(route);
    for (const pravix::Ref<MarkerComponentB>& marker : *CollectComponentsInChildren<MarkerComponentB>())
        markers->Add(marker);

    for (int32_t b = 0; b < blockedCells->Count(); b++)
    {
        const Vector2 blocked = (*blockedCells)[b];
        for (int32_t k = 0; k < cells->Count(); k++)
        {
            if (Vector2::Equal((*cells)[k]->point, blocked))
            {
                (*cells)[k]->SetKind(GridCell::kBlocked);
                break;
            }
        }
    }
}
} // namespace Game
