#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
namespace
{
bool PressedThisTick(HelmDevice* device, int32_t control)
{
    return device != nullptr && device->ControlByType(control)->WasPressedThisTick();
}

bool IsStandingPartyUnit(GridUnit* unit)
{
    if (!TessalyEngine::Object::IsAlive(unit))
        return false;
    ActionResolver* info = unit->GetGameObject()->GetComponent<ActionResolver>();
    return info != nullptr && info->health > 0 && info->group == 0;
}
} // namespace

void GameStateHub::Update()
{
    MessageFeed* feed = MessageFeed::Instance();
    const bool feedFocused = feed != nullptr && PointerPicker::GetFocus() == feed;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (feedFocused)
    {
        // Nothing on the board is picked while the intro plays.
        PointerPicker::FocusClaimed = introRunning;
        UpdateFastForward(device);
    }
    KeepWaitPress(feedFocused);
    if (!introRunning)
    {
        CheckStageGoals();
        GridUnit* active = GetActiveUnit();
        if (!battleOver && !inputLocked && feedFocused && active != nullptr && !active->busy)
        {
            int32_t picked = -1;
            if (TessalyEngine::Input::GetKeyUp(kTabKey) || PressedThisTick(device, kNextUnitControl))
                picked = NextEligibleIndex(activeIndex + 1);
            else if (PressedThisTick(device, kPreviousUnitControl))
                picked = PreviousEligibleIndex(activeIndex - 1);
            if (picked >= 0)
                StartCoroutine(MakeSwitchUnitRoutine((*units)[picked]).Get());
        }
        if (!battleOver && partySize > 0)
        {
            bool standing = false;
            for (int32_t i = 0; i < units->Count() && !standing; i++)
                standing = IsStandingPartyUnit((*units)[i]);
            battleOver = !standing;
        }
    }
    if (battleOver && feed != nullptr && !feed->IsResultPanelShown())
    {
        StopCoroutine(RoundLoopName());
        feed->ShowResultPanel(0);
        if (feed->IsResultPanelShown())
        {
            TessalyEngine::Debug::WriteInfo(BattleLostText());
            LogOutcome();
            StoreDefeat();
            // The entry's closing scene says the battle is lost and leads on from it, as it does after a win.
            ContentEntry* entry = ContentDatabase::currentEntry;
            if (TessalyEngine::Object::IsAlive(entry) && TessalyEngine::Object::IsAlive(entry->scenePrefab))
                StartCoroutine(MakeOverlayRoutine(entry->scenePrefab, true).Get());
        }
    }
}

void GameStateHub::UpdateFastForward(HelmDevice* device)
{
    if (!introRunning)
    {
        TessalyEngine::Time::SetTimeScale(1.0f);
        return;
    }
    if (TessalyEngine::Input::GetTouchCount() > 0)
    {
        touchHoldTime += TessalyEngine::Time::GetDeltaTime();
        if (touchHoldTime > kTouchHoldSeconds)
        {
            TessalyEngine::Time::SetTimeScale(kFastForwardScale);
            fastForwardUsed = true;
        }
        return;
    }
    using TessalyEngine::Input;
    if (Input::GetKey(kReturnKey) || Input::GetKey(kSpaceKey) || Input::GetKey(kKeypadEnterKey) ||
        PressedThisTick(device, kFastForwardControl))
    {
        TessalyEngine::Time::SetTimeScale(kFastForwardScale);
        fastForwardUsed = true;
    }
    else
    {
        touchHoldTime = 0;
        TessalyEngine::Time::SetTimeScale(1.0f);
    }
}

void GameStateHub::KeepWaits()
{
    // Opened at the banner, the keeping goes on through the first member's turn start.
    if (keepingWaits)
        return;
    keepingWaits = true;
    waitKept = false;
}

bool GameStateHub::TakeKeptWait()
{
    const bool kept = keepingWaits && waitKept;
    keepingWaits = false;
    waitKept = false;
    MessageFeed* feed = MessageFeed::Instance();
    return kept && feed != nullptr && PointerPicker::GetFocus() == feed;
}

void GameStateHub::KeepWaitPress(bool feedFocused)
{
    if (inputLocked || battleOver || introRunning)
    {
        keepingWaits = false;
        return;
    }
    // Typed text holds the keys back in the first stage, as it does for a member with control.
    if (keepingWaits && feedFocused && !(firstStage && TessalyEngine::Input::GetInputString()->Length() > 0) &&
        GridUnit::WaitPressed())
        waitKept = true;
}

void GameStateHub::CheckStageGoals()
{
    ContentEntry* entry = ContentDatabase::currentEntry;
    if (entry == nullptr || entry->goalLists == nullptr || stageIndex < 0 || stageIndex >= entry->goalLists->Count())
        return;
    pravix::List<pravix::Ref<ConditionRule>>* goals = (*entry->goalLists)[stageIndex];
    for (int32_t i = 0; i < goals->Count(); i++)
        (*goals)[i]->Check();
}
} // namespace Game
