#include "managed/game/uitoolkit/interaction/KiteButtonColorAux.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/interaction/KiteButtonTint.h"

// Stored under the base's names, into this class's own fields.
GAME_CLASS(KiteButtonColorAux, Game::KiteButtonColor)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Color AUX");
    using Game::KiteButtonColorAux;
}

namespace Game
{
using TessalyEngine::Color;

void KiteButtonColorAux::InitAux()
{
    KiteButtonTint<KiteButtonColorAux>::Init(this);
}

void KiteButtonColorAux::Awake()
{
    KiteButtonTint<KiteButtonColorAux>::Awake(this);
}

void KiteButtonColorAux::Start()
{
    KiteButtonTint<KiteButtonColorAux>::Start(this);
}

Color KiteButtonColorAux::GetDefaultColor()
{
    return KiteButtonTint<KiteButtonColorAux>::GetDefaultColor(this);
}

void KiteButtonColorAux::SetDefaultColor(Color color)
{
    KiteButtonTint<KiteButtonColorAux>::SetDefaultColor(this, color);
}

void KiteButtonColorAux::SetState(State newState, bool instant)
{
    KiteButtonTint<KiteButtonColorAux>::SetState(this, newState, instant);
}

void KiteButtonColorAux::UpdateColor(bool instant)
{
    KiteButtonTint<KiteButtonColorAux>::UpdateColor(this, instant);
}

bool KiteButtonColorAux::Ready()
{
    return KiteButtonTint<KiteButtonColorAux>::Ready(this);
}

void KiteButtonColorAux::OnEnable()
{
    KiteButtonTint<KiteButtonColorAux>::Enable(this);
}

void KiteButtonColorAux::OnDisable()
{
    KiteButtonTint<KiteButtonColorAux>::Disable(this);
}

void KiteButtonColorAux::OnHover(bool over)
{
    KiteButtonTint<KiteButtonColorAux>::Hover(this, over);
}

void KiteButtonColorAux::OnPress(bool pressed)
{
    KiteButtonTint<KiteButtonColorAux>::Press(this, pressed);
}

void KiteButtonColorAux::OnDragOver()
{
    KiteButtonTint<KiteButtonColorAux>::DragOver(this);
}

void KiteButtonColorAux::OnDragOut()
{
    KiteButtonTint<KiteButtonColorAux>::DragOut(this);
}
} // namespace Game
