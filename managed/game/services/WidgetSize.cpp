#include "managed/game/services/WidgetSize.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(WidgetSize, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void WidgetSize::Start()
{
    widget = GetComponent<KiteWidget>();
    widget->SetWidth(TessalyEngine::Mathf::RoundToInteger(width));
    widget->SetHeight(TessalyEngine::Mathf::RoundToInteger(height));
}
} // namespace Game
