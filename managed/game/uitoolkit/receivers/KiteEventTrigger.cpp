#include "managed/game/uitoolkit/receivers/KiteEventTrigger.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/receivers/ColliderGate.h"

GAME_CLASS(KiteEventTrigger, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Event Trigger");
    using Game::KiteEventTrigger;
}

namespace Game
{
using EntryList = EventDelegate::EntryList;

KiteEventTrigger::KiteEventTrigger()
    : onHoverOver(pravix::New<EntryList>()), onHoverOut(pravix::New<EntryList>()), onPress(pravix::New<EntryList>()),
      onRelease(pravix::New<EntryList>()), onSelect(pravix::New<EntryList>()), onDeselect(pravix::New<EntryList>()),
      onClick(pravix::New<EntryList>()), onDoubleClick(pravix::New<EntryList>()), onDragStart(pravix::New<EntryList>()),
      onDragEnd(pravix::New<EntryList>()), onDragOver(pravix::New<EntryList>()), onDragOut(pravix::New<EntryList>()),
      onDrag(pravix::New<EntryList>())
{
}

bool KiteEventTrigger::AcceptsEvents()
{
    return ColliderLetsEventsThrough(GetGameObject());
}

void KiteEventTrigger::Run(EntryList* list, bool gated)
{
    if (running != nullptr || (gated && !AcceptsEvents()))
        return;
    running = this;
    EventDelegate::RunAll(list);
    running = nullptr;
}

void KiteEventTrigger::OnHover(bool over)
{
    Run(over ? onHoverOver.Get() : onHoverOut.Get(), true);
}

void KiteEventTrigger::OnPress(bool pressed)
{
    Run(pressed ? onPress.Get() : onRelease.Get(), true);
}

void KiteEventTrigger::OnSelect(bool selected)
{
    Run(selected ? onSelect.Get() : onDeselect.Get(), true);
}

void KiteEventTrigger::OnClick()
{
    Run(onClick.Get(), true);
}

void KiteEventTrigger::OnDoubleClick()
{
    Run(onDoubleClick.Get(), true);
}

void KiteEventTrigger::OnDragStart()
{
    Run(onDragStart.Get(), false);
}

void KiteEventTrigger::OnDragEnd()
{
    Run(onDragEnd.Get(), false);
}

void KiteEventTrigger::OnDragOver(TessalyEngine::GameObject*)
{
    Run(onDragOver.Get(), true);
}

void KiteEventTrigger::OnDragOut(TessalyEngine::GameObject*)
{
    Run(onDragOut.Get(), true);
}

void KiteEventTrigger::OnDrag(TessalyEngine::Vector2)
{
    Run(onDrag.Get(), false);
}
} // namespace Game
