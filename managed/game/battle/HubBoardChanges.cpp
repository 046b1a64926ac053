#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

namespace
{
pravix::Routine HubWait(float seconds)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

void HubStartFade(float seconds, bool toBlack)
{
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->StartCoroutine(
            (toBlack ? feed->MakeFadeInRoutine(seconds, 0, 0, 0, 1) : feed->MakeFlashRoutine(seconds, 0, 0, 0, 1))
                .Get());
}

// The camera's pan to the layout's centre cell, or none without a camera.
TessalyEngine::Coroutine* HubPanToCentre(GameStateHub* hub)
{
    CameraController* camera = CameraController::Instance();
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    if (camera == nullptr || !Object::IsAlive(layout))
        return nullptr;
    const float x = static_cast<float>(static_cast<int32_t>(layout->width * 0.5f));
    const float y = static_cast<float>(static_cast<int32_t>(layout->height * 0.5f));
    return hub->StartCoroutine(camera->MakePanToCellRoutine(0, x, y).Get());
}

// The main camera's first two filters: the first switched off for the change, the second on at full strength.
void HubSwitchFilters(bool changing)
{
    TessalyEngine::Camera* main = TessalyEngine::Camera::GetMain();
    if (main == nullptr)
        return;
    pravix::Array<pravix::Ref<TvFilterBase>>* filters = main->CollectComponents<TvFilterBase>();
    if (changing && filters->Length() > 0)
        (*filters)[0]->SetEnabled(false);
    if (filters->Length() > 1)
    {
        (*filters)[1]->SetEnabled(changing);
        (*filters)[1]->SetStrength(changing ? 1.0f : 0.0f);
    }
}
} // namespace

bool GameStateHub::IsTransitionBoard(pravix::String* layoutName)
{
    static const char* const names[] = {"Dreamscape", "Dreamscape B", "Memory", "Memory B", "Vision", "Vision B"};
    for (const char* name : names)
        if (*layoutName == *pravix::Str(name))
            return true;
    return false;
}

pravix::Routine GameStateHub::MakeBoardChangeRoutine(pravix::String* layoutName, bool keepUnits)
{
    pravix::Ref<pravix::String> name = layoutName;
    if (keepUnits)
    {
        co_yield StartCoroutine(MakeQuickBoardChangeRoutine(name).Get());
        co_return;
    }
    co_yield StartCoroutine(MakeOpponentsLeaveRoutine().Get());
    const bool transition = IsTransitionBoard(name);
    if (transition)
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        HubSwitchFilters(true);
        if (Object::IsAlive(transitionObject))
            transitionObject->SetActive(true);
    }
    else
        HubStartFade(kBoardFadeSeconds, true);
    co_yield StartCoroutine(HubWait(kBoardFadeSeconds).Get());
    GridBoard::Instance()->LoadBoard(name, false);
    if (TessalyEngine::Coroutine* pan = HubPanToCentre(this))
        co_yield pan;
    if (transition)
    {
        HubSwitchFilters(false);
        if (Object::IsAlive(transitionObject))
            transitionObject->SetActive(false);
    }
    HubStartFade(kBoardFadeSeconds, false);
    co_yield StartCoroutine(HubWait(kBoardFadeSeconds).Get());
}

pravix::Routine GameStateHub::MakeQuickBoardChangeRoutine(pravix::String* layoutName)
{
    pravix::Ref<pravix::String> name = layoutName;
    HubStartFade(kQuickFadeSeconds, true);
    co_yield StartCoroutine(HubWait(kQuickFadeSeconds).Get());
    GridBoard* board = GridBoard::Instance();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        unit->SetCellOccupant(nullptr);
        unit->SetCellKind(GridCell::kFree);
    }
    board->LoadBoard(name, true);
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        const int32_t group = unit->GetGroup();
        if ((group == 1 && unit->GetInfo()->health <= 0) || (group != 0 && group != 1))
            continue;
        if (!board->cells->ContainsKey(Vector2(unit->cellX, unit->cellY)))
        {
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(
                pravix::Literal<"GameStateHub: no cell on the new board for ">(), unit->GetGameObject()->GetName()));
            continue;
        }
        unit->SetCellKind(GridCell::kOccupied);
        unit->SetCellOccupant(unit);
        unit->GetTransform()->SetLocalPosition(unit->GetCellLocalPosition());
        unit->moveStart = unit->GetTransform()->GetPosition();
    }
    if (TessalyEngine::Coroutine* pan = HubPanToCentre(this))
        co_yield pan;
    HubStartFade(kQuickFadeSeconds, false);
    co_yield StartCoroutine(HubWait(kQuickFadeSeconds).Get());
}

pravix::Routine GameStateHub::MakeObjectAnimationRoutine(pravix::String* objectName, pravix::String* prefix, bool loop,
                                                         int32_t framesPerSecond, float seconds)
{
    pravix::Ref<pravix::String> name = objectName;
    pravix::Ref<pravix::String> namePrefix = prefix;
    pravix::Ref<KiteSpriteAnimation> animation;
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    for (int32_t i = 0; Object::IsAlive(layout) && layout->propObjects != nullptr && i < layout->propObjects->Count() &&
                        animation == nullptr;
         i++)
        if (TessalyEngine::GameObject* prop = (*layout->propObjects)[i];
            Object::IsAlive(prop) && *prop->GetName() == *name)
            animation = prop->GetComponent<KiteSpriteAnimation>();
    if (animation == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingPropText()));
        co_return;
    }
    if (CameraController* camera = CameraController::Instance())
    {
        const TessalyEngine::Vector3 at = animation->GetTransform()->GetPosition();
        co_yield StartCoroutine(camera->MakePanToPointRoutine(0, at.x, at.y, at.z).Get());
    }
    animation->GetGameObject()->SetActive(true);
    if (KiteSprite* sprite = animation->GetComponent<KiteSprite>())
    {
        sprite->SetEnabled(true);
        sprite->SetSpriteName(pravix::String::Concat(namePrefix, FirstFrameSuffix()));
    }
    animation->SetNamePrefix(namePrefix);
    animation->SetFramesPerSecond(framesPerSecond);
    animation->SetLoop(loop);
    animation->Restart(false);
    co_yield StartCoroutine(HubWait(seconds).Get());
}
} // namespace Game
