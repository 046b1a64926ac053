#include "managed/game/services/EventBus.h"

#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameEvent.h"

GAME_CLASS(EventBus, pravix::Object) {}

namespace Game
{
EventBus::Listeners* EventBus::ListenersOf(pravix::String* key)
{
    if (!s_ListenerTable)
        s_ListenerTable = pravix::New<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<Listeners>>>();
    pravix::Ref<Listeners> listeners;
    s_ListenerTable->TryGetValue(key, listeners);
    return listeners.Get();
}

void EventBus::AddListener(pravix::String* key, TessalyEngine::GameObject* listener)
{
    Listeners* listeners = ListenersOf(key);
    if (listeners == nullptr)
    {
        listeners = pravix::NewObject<Listeners>();
        s_ListenerTable->Set(key, listeners);
    }
    if (!listeners->Contains(listener))
        listeners->Add(listener);
}

void EventBus::RemoveListener(pravix::String* key, TessalyEngine::GameObject* listener)
{
    Listeners* listeners = ListenersOf(key);
    if (listeners == nullptr)
        return;
    const int32_t index = listeners->IndexOf(listener);
    if (index >= 0)
        listeners->RemoveAt(index);
}

void EventBus::Send(GameEvent* record)
{
    Listeners* listeners = ListenersOf(record->Key.Get());
    if (listeners == nullptr)
        return;
    for (int32_t i = 0; i < listeners->Count(); i++)
    {
        TessalyEngine::GameObject* listener = (*listeners)[i].Get();
        if (TessalyEngine::Object::IsAlive(listener))
            listener->SendMessage(record->MethodName.Get(), record, TessalyEngine::kDontRequireReceiver);
    }
}
} // namespace Game
