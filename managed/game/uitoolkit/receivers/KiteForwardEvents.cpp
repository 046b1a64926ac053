#include "managed/game/uitoolkit/receivers/KiteForwardEvents.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"

GAME_CLASS(KiteForwardEvents, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Forward Events (Legacy)");
    using Game::KiteForwardEvents;
}

namespace Game
{
void KiteForwardEvents::Forward(bool wanted, pravix::String* message, pravix::Object* argument)
{
    if (wanted && target != nullptr)
        target->SendMessage(message, argument, TessalyEngine::kDontRequireReceiver);
}

void KiteForwardEvents::OnHover(bool over)
{
    Forward(onHover, UICameraMessages::OnHover(), pravix::BoxValue(over));
}

void KiteForwardEvents::OnPress(bool pressed)
{
    Forward(onPress, UICameraMessages::OnPress(), pravix::BoxValue(pressed));
}

void KiteForwardEvents::OnClick()
{
    Forward(onClick, UICameraMessages::OnClick());
}

void KiteForwardEvents::OnDoubleClick()
{
    Forward(onDoubleClick, UICameraMessages::OnDoubleClick());
}

void KiteForwardEvents::OnSelect(bool selected)
{
    Forward(onSelect, UICameraMessages::OnSelect(), pravix::BoxValue(selected));
}

void KiteForwardEvents::OnDrag(TessalyEngine::Vector2 delta)
{
    Forward(onDrag, UICameraMessages::OnDrag(), pravix::BoxValue(delta));
}

void KiteForwardEvents::OnDrop(TessalyEngine::GameObject* dropped)
{
    Forward(onDrop, UICameraMessages::OnDrop(), dropped);
}

void KiteForwardEvents::OnSubmit()
{
    Forward(onSubmit, UICameraMessages::OnSubmit());
}

void KiteForwardEvents::OnScroll(float delta)
{
    Forward(onScroll, UICameraMessages::OnScroll(), pravix::BoxValue(delta));
}
} // namespace Game
