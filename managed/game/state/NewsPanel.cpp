#include "managed/game/state/NewsPanel.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterBase.h"
#include "managed/game/services/PanelFocus.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(NewsPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void NewsPanel::OnEnable()
{
    PointerPicker::PushFocus(this);
    StartCoroutine(PanelFocus::MakeLabelDownloadRoutine(label, address, ErrorPrefix()).Get());
}

void NewsPanel::Update()
{
    if (PanelFocus::Claim(this) && PanelFocus::BackPressed())
    {
        GetGameObject()->SetActive(false);
        return;
    }
    PanelFocus::EaseScreenFilter(screenEffect);
}

void NewsPanel::OnDisable()
{
    PanelFocus::RestoreScreenFilter(screenEffect);
    PointerPicker::RemoveFocus(this);
}
} // namespace Game
