#include "managed/game/world/SaveNoticeOverlay.h"

#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PointerPicker.h"

GAME_CLASS(SaveNoticeOverlay, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SaveNoticeOverlay::Start()
{
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
    StartCoroutine(MakeShowRoutine());
}

pravix::Routine SaveNoticeOverlay::MakeShowRoutine()
{
    savingObject->SetActive(true);
    doneObject->SetActive(false);
    const float start = TessalyEngine::Time::GetRealtimeSinceStartup();
    GameDataStore::Instance()->Save(false);
    while (TessalyEngine::Time::GetRealtimeSinceStartup() - start < kShortestSeconds)
        co_yield nullptr;
    savingObject->SetActive(false);
    doneObject->SetActive(true);
}

void SaveNoticeOverlay::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* button = device != nullptr ? device->ControlByType(15) : nullptr;
    if (button != nullptr && button->WasPressedThisTick() && doneObject->GetActiveSelf())
        Close();
}

void SaveNoticeOverlay::Close()
{
    PointerPicker::RemoveFocus(this);
    TessalyEngine::Object::Destroy(GetGameObject());
}
} // namespace Game
