#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
void GridUnit::Update()
{
    if (TessalyEngine::Object::IsAlive(healthBar))
        UpdateHealthBar();
    MessageFeed* feed = MessageFeed::Instance();
    if (feed != nullptr && PointerPicker::GetFocus() == feed)
        UpdateKeys();
    UpdateLethalMark();
}

void GridUnit::UpdateHealthBar()
{
    barTimer -= TessalyEngine::Time::GetDeltaTime();
    ActionResolver* unitInfo = GetInfo();
    const float shown = barFill->GetFillAmount();
    const float target = static_cast<float>(unitInfo->health) / static_cast<float>(unitInfo->maxHealth);
    const bool barActive = healthBar->GetActiveSelf();
    if (barPinned)
        SetBarVisible(true, true);
    else if (!TessalyEngine::Mathf::NearlyEqual(shown, target) && !barActive && unitInfo->health >= 1 &&
             !GameStateHub::Instance()->introRunning)
    {
        SetBarVisible(true, false);
        barTimer = kBarShowSeconds;
    }
    else if ((barTimer <= 0 && barActive) || unitInfo->health <= 0)
        SetBarVisible(false, false);
    barFill->SetFillAmount(TessalyEngine::Mathf::Interpolate(shown, target, kBarFillRate));
    barFillB->SetFillAmount(barFill->GetFillAmount());
    if (!healthBar->GetActiveSelf())
        return;
    TessalyEngine::Transform* bar = healthBar->GetTransform();
    bar->SetEulerAngles(TessalyEngine::Vector3(0, 0, 0));
    // Cancels the unit's mirroring.
    bar->SetLocalScale(TessalyEngine::Vector3(GetTransform()->GetLocalScale().x, 1, 1));
    const int32_t top = view->GetTopDepth();
    barFillB->SetDepth(top + 3);
    barFill->SetDepth(top + 2);
    barFrame->SetDepth(top + 1);
    actIcon->SetDepth(top + 2);
    moveIcon->SetDepth(top + 2);
    moveIcon->GetGameObject()->SetActive(!moved && !done);
    actIcon->GetGameObject()->SetActive(!acted && !done);
}

void GridUnit::UpdateKeys()
{
    GameStateHub* hub = GameStateHub::Instance();
    if (!turnStarted || !commandable || hub->inputLocked)
        return;
    // Typed text (a name being entered, say) holds the keys back in the first stage.
    if (hub->firstStage && TessalyEngine::Input::GetInputString()->Length() > 0)
        return;
    if (TessalyEngine::Input::GetKey(kEscapeKey))
    {
        ClearTargetCells();
        if (!moved)
        {
            ShowMoveCells();
            if (!acted)
                StartCoroutine(MakeValueRoutine(0).Get());
        }
        else if (!acted)
        {
            if (!done)
                ShowMoveCells();
            StartCoroutine(MakeValueRoutine(0).Get());
        }
        return;
    }
    if (WaitPressed())
        StartCoroutine(MakeWaitCommandRoutine().Get());
}

bool GridUnit::WaitPressed()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    return TessalyEngine::Input::GetKeyUp(kSpaceKey) ||
           (device != nullptr && device->ControlByType(kWaitControl)->WasPressedThisTick());
}

void GridUnit::UpdateLethalMark()
{
    MessageFeed* feed = MessageFeed::Instance();
    if (feed == nullptr || !feed->lethalMarkers || GetGroup() != 1)
        return;
    GameContentLists* lists = GameContentLists::Instance();
    if (lists->markedUnits == nullptr || !lists->markedUnits->Contains(this))
        return;
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t health = GetInfo()->health;
    if (lethalValue != health || lethalRound != hub->roundNumber)
    {
        lethalValue = health;
        lethalRound = hub->roundNumber;
        pravix::List<pravix::Ref<GridUnit>>* party = hub->CopyUnits();
        int32_t alive = 0;
        int32_t attack = 0;
        for (int32_t i = 0; i < party->Count(); i++)
        {
            if (!IsAlive((*party)[i]))
                continue;
            alive++;
            attack += (*party)[i]->attackValue;
        }
        if (alive >= kTeamAttackSize && attack >= health && !TessalyEngine::Object::IsAlive(lethalMark))
        {
            auto* copy = pravix::As<TessalyEngine::GameObject>(
                TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(LethalMarkPath())));
            if (copy == nullptr)
            {
                lethalMark = nullptr;
                pravix::ThrowNullReference();
            }
            lethalMark = copy;
            TessalyEngine::Transform* mark = copy->GetTransform();
            mark->SetParent(GetTransform(), false);
            mark->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
            mark->SetLocalPosition(TessalyEngine::Vector3(0, kLethalMarkHeight, 0));
            auto* args = pravix::NewObject<pravix::Hashtable>();
            args->SetItem(TweenText::AxisY(), pravix::BoxValue(50.0f));
            args->SetItem(TweenText::Duration(), pravix::BoxValue(4.0f));
            args->SetItem(TweenText::LoopKind(), pravix::BoxValue(int32_t{2}));
            args->SetItem(TweenText::IsLocal(), pravix::BoxValue(true));
            TweenEngine::StartMove(copy, args);
            TessalyEngine::Object::Destroy(copy, kLethalMarkSeconds);
        }
    }
    if (TessalyEngine::Object::IsAlive(lethalMark) && (hub->introRunning || hub->inputLocked))
        TessalyEngine::Object::Destroy(lethalMark);
}
} // namespace Game
