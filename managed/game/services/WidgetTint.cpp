#include "managed/game/services/WidgetTint.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(WidgetTint, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void WidgetTint::Start()
{
    widget = GetComponent<KiteWidget>();
    widget->SetColor(colour);
}
} // namespace Game
