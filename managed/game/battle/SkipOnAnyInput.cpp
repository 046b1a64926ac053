#include "managed/game/battle/SkipOnAnyInput.h"

#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

GAME_CLASS(SkipOnAnyInput, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
bool ControllerButtonPressed()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    HelmDeviceControl* button = device != nullptr ? device->FirstPressedButton() : nullptr;
    return button != nullptr && button->WasPressedThisTick();
}
} // namespace

void SkipOnAnyInput::Update()
{
    if (delay > 0)
    {
        delay -= TessalyEngine::Time::GetDeltaTime();
        return;
    }
    if (!TessalyEngine::Input::GetAnyKeyDown() && !ControllerButtonPressed())
        return;
    if (triggered)
        return;
    triggered = true;
    if (KiteTweenBase* tween = GetComponent<KiteTweenBase>())
    {
        tween->SetEnabled(true);
        tween->ResetToBeginning();
        Invoke(pravix::Literal<"Close">(), tween->duration);
        return;
    }
    Close();
}

void SkipOnAnyInput::Close()
{
    TessalyEngine::Object::Destroy(GetGameObject());
}
} // namespace Game
