#include "managed/game/services/LinkPanel.h"

#include "managed/engine/Application.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Input.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/services/PanelFocus.h"
#include "managed/game/services/PointerPicker.h"

GAME_CLASS(LinkPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void LinkPanel::OnEnable()
{
    PointerPicker::PushFocus(this);
}

void LinkPanel::Update()
{
    if (PanelFocus::Claim(this) && (PanelFocus::BackPressed() || TessalyEngine::Input::GetKeyUp(kEscapeKey)))
    {
        // Closing has put the filter back in full: easing it now would leave it a step short for good.
        GetGameObject()->SetActive(false);
        return;
    }
    PanelFocus::EaseScreenFilter(screenFilter);
}

void LinkPanel::OnDisable()
{
    PanelFocus::RestoreScreenFilter(screenFilter);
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
