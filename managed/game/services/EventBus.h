#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"

namespace Game
{
class GameEvent;

// Delivers game event records to the game objects listening under the record's key, as a message named
// by the record, synchronously. Main thread only.
class EventBus : public pravix::Object
{
    PRAVIX_OBJECT(EventBus, pravix::Object)
public:
    using Listeners = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;

    // Each game object is held at most once per key, in the order added.
    static void AddListener(pravix::String* key, TessalyEngine::GameObject* listener);
    static void RemoveListener(pravix::String* key, TessalyEngine::GameObject* listener);
    // Destroyed listeners stay in their list and are skipped. A listener must not change the listeners of
    // the key it is being sent under.
    static void Send(GameEvent* record);

private:
    static Listeners* ListenersOf(pravix::String* key);

    static inline pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<Listeners>>> s_ListenerTable;
};
} // namespace Game
