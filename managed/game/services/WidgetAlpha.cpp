#include "managed/game/services/WidgetAlpha.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(WidgetAlpha, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void WidgetAlpha::Start()
{
    widget = GetComponent<KiteWidget>();
    panel = GetComponent<KitePanel>();
    if (widget.Get() != nullptr)
        widget->SetAlpha(alpha);
    if (panel.Get() != nullptr)
        panel->SetAlpha(alpha);
}
} // namespace Game
