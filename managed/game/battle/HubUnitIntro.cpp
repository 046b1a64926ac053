#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GameStateHubWaits.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
using TessalyEngine::Object;

namespace
{
void ShowHud(GameStateHub* hub, bool shown)
{
    if (Object::IsAlive(hub->sceneObjectB))
        hub->sceneObjectB->SetActive(shown);
    if (Object::IsAlive(hub->sceneObjectA))
        hub->sceneObjectA->SetActive(shown);
}

void StartFade(GameStateHub* hub, bool toBlack)
{
    MessageFeed* feed = MessageFeed::Instance();
    if (feed == nullptr)
        return;
    const float seconds = GameStateHub::kFadeSeconds;
    hub->StartCoroutine(
        (toBlack ? feed->MakeFadeInRoutine(seconds, 0, 0, 0, 1) : feed->MakeFlashRoutine(seconds, 0, 0, 0, 1)).Get());
}
} // namespace

pravix::Routine GameStateHub::MakeUnitIntroRoutine(int32_t contentIndex)
{
    pravix::Ref<GameStateHub> self = this;
    pravix::List<pravix::Ref<pravix::String>>* names = GameContentLists::Instance()->unitNames;
    if (names == nullptr || contentIndex < 0 || contentIndex >= names->Count())
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(NoIntroNameText(), pravix::Int32::ToString(contentIndex)), this);
        co_return;
    }
    pravix::Ref<pravix::String> unitName = (*names)[contentIndex];
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kFadeSeconds);
    if (PlayerProfile::GetCurrentSlot() == 1)
    {
        pravix::Ref<TessalyEngine::GameObject> prefab =
            pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(FirstSlotScenePath()));
        if (prefab.Get() != nullptr)
            co_yield StartCoroutine(MakeOverlayRoutine(prefab).Get());
    }
    StartFade(self, true);
    for (;;)
    {
        ShowHud(self, false);
        // Loaded by the next frame, as a load that must complete is: a background load would finish on the
        // loading thread's time, so the card would start, and the battle go on, a frame count that depends on
        // the machine.
        TessalyEngine::SceneManagement::SceneManager::LoadScene(UnitIntroSceneName(),
                                                                TessalyEngine::SceneManagement::kLoadSceneModeAdditive);
        co_yield nullptr;
        pravix::Ref<TessalyEngine::GameObject> shown = TessalyEngine::GameObject::Find(UnitIntroPlayerName());
        pravix::Ref<ScenePlayer> player = shown.Get() == nullptr ? nullptr : shown->GetComponent<ScenePlayer>();
        if (player.Get() == nullptr)
        {
            // Without its player the battle comes back rather than staying hidden behind the black.
            TessalyEngine::Debug::WriteError(pravix::String::Concat(NoIntroPlayerText(), UnitIntroPlayerName()), this);
            ShowHud(self, true);
            break;
        }
        player->Begin(unitName);
        bool playing = true;
        for (int32_t frames = 0; Object::IsAlive(shown); frames++)
        {
            if (frames >= kFlowWaitFrames)
            {
                ReportAbandonedWait(IntroPlayerWaitText(), frames, this);
                break;
            }
            playing = playing && !player->stopFlag;
            co_yield nullptr;
        }
        // A scene may stop and destroy its player in one frame: the flag is read from the gone player too.
        playing = playing && !player->stopFlag;
        ShowHud(self, true);
        if (playing)
            break;
        MessageFeed* feed = MessageFeed::Instance();
        if (feed == nullptr)
            continue;
        pravix::Ref<TessalyEngine::GameObject> pulse = feed->PulsePanel(true);
        co_yield StartCoroutine(WaitWhileShown(pulse, PulsePanelWaitText()).Get());
    }
    StartFade(self, false);
    co_yield nullptr;
}
} // namespace Game
