#include "managed/game/services/LinkPanel.h"

#include <algorithm>

#include "managed/engine/Application.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/PointerPicker.h"

GAME_CLASS(LinkPanel, TessalyEngine::PravixBehaviour)
{
    c.Field("screenFilter", &Game::LinkPanel::screenFilter);
}

namespace Game
{
void LinkPanel::OnEnable()
{
    PointerPicker::PushFocus(this);
}

void LinkPanel::Update()
{
    if (PointerPicker::GetFocus() == this)
    {
        PointerPicker::FocusClaimed = true;
        HelmDevice* device = HelmInputManager::CurrentDevice();
        if ((device != nullptr && device->ControlByType(kBackControl)->WasPressedThisTick()) ||
            TessalyEngine::Input::GetKeyUp(kEscapeKey))
        {
            // Closing has put the filter back in full: easing it now would leave it a step short for good.
            GetGameObject()->SetActive(false);
            return;
        }
    }
    if (!TessalyEngine::Object::IsAlive(screenFilter))
    {
        // A scene without a main camera has no filter to ease.
        if (TessalyEngine::Camera* camera = TessalyEngine::Camera::GetMain())
            screenFilter = camera->GetComponent<TvFilterBase>();
        return;
    }
    const float strength = screenFilter->GetStrength();
    screenFilter->SetStrength(strength + (0 - strength) * std::min(1.0f, TessalyEngine::Time::GetDeltaTime()));
}

void LinkPanel::OnDisable()
{
    if (TessalyEngine::Object::IsAlive(screenFilter))
        screenFilter->SetStrength(1.0f);
    PointerPicker::RemoveFocus(this);
}

void LinkPanel::OpenFirstLink()
{
    TessalyEngine::Application::OpenURL(FirstAddress());
}

void LinkPanel::OpenSecondLink()
{
    TessalyEngine::Application::OpenURL(SecondAddress());
}
} // namespace Game
