#include "managed/game/uitoolkit/receivers/KiteEventListener.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/receivers/ColliderGate.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteEventListener, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Event Listener");
}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

KiteEventListener* KiteEventListener::Attach(GameObject* gameObject)
{
    return KiteTools::GetOrAddComponent<KiteEventListener>(gameObject);
}

bool KiteEventListener::AcceptsEvents()
{
    return ColliderLetsEventsThrough(GetGameObject());
}

void KiteEventListener::OnSubmit()
{
    Raise(onSubmit.Get(), true);
}

void KiteEventListener::OnClick()
{
    Raise(onClick.Get(), true);
}

void KiteEventListener::OnDoubleClick()
{
    Raise(onDoubleClick.Get(), true);
}

void KiteEventListener::OnHover(bool over)
{
    Raise(onHover.Get(), true, over);
}

void KiteEventListener::OnPress(bool pressed)
{
    Raise(onPress.Get(), true, pressed);
}

void KiteEventListener::OnSelect(bool selected)
{
    Raise(onSelect.Get(), true, selected);
}

void KiteEventListener::OnScroll(float delta)
{
    Raise(onScroll.Get(), true, delta);
}

void KiteEventListener::OnDragStart()
{
    Raise(onDragStart.Get(), false);
}

void KiteEventListener::OnDrag(Vector2 delta)
{
    Raise(onDrag.Get(), false, delta);
}

void KiteEventListener::OnDragOver(GameObject*)
{
    Raise(onDragOver.Get(), true);
}

void KiteEventListener::OnDragOut(GameObject*)
{
    Raise(onDragOut.Get(), true);
}

void KiteEventListener::OnDragEnd()
{
    Raise(onDragEnd.Get(), false);
}

void KiteEventListener::OnDrop(GameObject* dropped)
{
    Raise(onDrop.Get(), true, dropped);
}

void KiteEventListener::OnKey(int32_t key)
{
    Raise(onKey.Get(), true, key);
}

void KiteEventListener::OnTooltip(bool show)
{
    Raise(onTooltip.Get(), true, show);
}
} // namespace Game
