#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/interaction/KiteButtonTint.h"

// The settings are stored; the colours found on the target and the state are run-time.
GAME_CLASS(KiteButtonColor, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Color");
    using Game::KiteButtonColor;
}

namespace Game
{
using TessalyEngine::Color;

void KiteButtonColor::OnInit()
{
    KiteButtonTint<KiteButtonColor>::Init(this);
}

void KiteButtonColor::Awake()
{
    KiteButtonTint<KiteButtonColor>::Awake(this);
}

void KiteButtonColor::Start()
{
    KiteButtonTint<KiteButtonColor>::Start(this);
}

Color KiteButtonColor::GetDefaultColor()
{
    return KiteButtonTint<KiteButtonColor>::GetDefaultColor(this);
}

void KiteButtonColor::SetDefaultColor(Color color)
{
    KiteButtonTint<KiteButtonColor>::SetDefaultColor(this, color);
}

void KiteButtonColor::SetState(State newState, bool instant)
{
    KiteButtonTint<KiteButtonColor>::SetState(this, newState, instant);
}

void KiteButtonColor::UpdateColor(bool instant)
{
    KiteButtonTint<KiteButtonColor>::UpdateColor(this, instant);
}

bool KiteButtonColor::Ready()
{
    return KiteButtonTint<KiteButtonColor>::Ready(this);
}

void KiteButtonColor::EnableHandler()
{
    KiteButtonTint<KiteButtonColor>::Enable(this);
}

void KiteButtonColor::DisableHandler()
{
    KiteButtonTint<KiteButtonColor>::Disable(this);
}

void KiteButtonColor::HoverHandler(bool over)
{
    KiteButtonTint<KiteButtonColor>::Hover(this, over);
}

void KiteButtonColor::PressHandler(bool pressed)
{
    KiteButtonTint<KiteButtonColor>::Press(this, pressed);
}

void KiteButtonColor::DragOverHandler()
{
    KiteButtonTint<KiteButtonColor>::DragOver(this);
}

void KiteButtonColor::DragOutHandler()
{
    KiteButtonTint<KiteButtonColor>::DragOut(this);
}
} // namespace Game
