#include "managed/game/services/WidgetSettings.h"

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(WidgetAlpha, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(WidgetTint, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(SpriteNameToggle, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(WidgetSize, TessalyEngine::PravixBehaviour) {}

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

void WidgetTint::Start()
{
    widget = GetComponent<KiteWidget>();
    widget->SetColor(colour);
}

void SpriteNameToggle::Awake()
{
    sprite = GetComponent<KiteSprite>();
}

void SpriteNameToggle::Toggle()
{
    sprite->SetSpriteName(showA ? spriteNameA.Get() : spriteNameB.Get());
    showA = !showA;
}

void WidgetSize::Start()
{
    widget = GetComponent<KiteWidget>();
    widget->SetWidth(TessalyEngine::Mathf::RoundToInteger(width));
    widget->SetHeight(TessalyEngine::Mathf::RoundToInteger(height));
}
} // namespace Game
