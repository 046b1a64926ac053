#include "managed/game/content/TitleMenuChoice.h"

#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PointerPicker.h"

GAME_CLASS(TitleMenuChoice, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TitleMenuChoice::OnEnable()
{
    GameAudio::Instance()->Play(MenuSound(), false, true, false, 1.0f, 1.0f, 0.0f);
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

void TitleMenuChoice::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device == nullptr)
        return;
    if (device->FaceButton1()->WasPressedThisTick())
        ContinueFromCheckpoint();
    else if (device->FaceButton2()->WasPressedThisTick())
        RestartFromCheckpoint();
}

void TitleMenuChoice::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}

bool TitleMenuChoice::LoadCheckpoint()
{
    GameDataStore* store = GameDataStore::Instance();
    return store->Load(pravix::String::Concat(store->currentPath, GameDataStore::BackupSuffix()));
}

void TitleMenuChoice::ContinueFromCheckpoint()
{
    SceneLoader::LoadScene(LoadCheckpoint() ? ContinueScene() : RestartScene());
}

void TitleMenuChoice::RestartFromCheckpoint()
{
    LoadCheckpoint();
    SceneLoader::LoadScene(RestartScene());
}
} // namespace Game
