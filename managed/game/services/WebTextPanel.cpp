#include "managed/game/services/WebTextPanel.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PanelFocus.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(WebTextPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void WebTextPanel::OnEnable()
{
    PointerPicker::PushFocus(this);
    label->SetText(LoadingText());
    StartCoroutine(PanelFocus::MakeLabelDownloadRoutine(label, address, ErrorPrefix()).Get());
}

void WebTextPanel::Update()
{
    if (PanelFocus::Claim(this) && PanelFocus::BackPressed())
        GetGameObject()->SetActive(false);
}

void WebTextPanel::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}
} // namespace Game
