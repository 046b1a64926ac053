#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// Turns the event system's messages to its object into calls of callbacks that code assigns; each
// callback gets the listener's object first. Events other than drag start, drag and drag end pass
// only while the object's collider lets them.
class KiteEventListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteEventListener, TessalyEngine::PravixBehaviour)
public:
    using VoidCallback = pravix::Delegate<void(TessalyEngine::GameObject*)>;
    using StateCallback = pravix::Delegate<void(TessalyEngine::GameObject*, bool)>;
    using FloatCallback = pravix::Delegate<void(TessalyEngine::GameObject*, float)>;
    using VectorCallback = pravix::Delegate<void(TessalyEngine::GameObject*, TessalyEngine::Vector2)>;
    using ObjectCallback = pravix::Delegate<void(TessalyEngine::GameObject*, TessalyEngine::GameObject*)>;
    using KeyCallback = pravix::Delegate<void(TessalyEngine::GameObject*, int32_t)>;

    KiteEventListener() = default;

    // The object's listener, added when it has none.
    static KiteEventListener* Attach(TessalyEngine::GameObject* gameObject);
    bool AcceptsEvents();

    PRAVIX_MESSAGE(void, OnSubmit);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);
    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnSelect, bool selected);
    PRAVIX_MESSAGE(void, OnScroll, float delta);
    PRAVIX_MESSAGE(void, OnDragStart);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);
    PRAVIX_MESSAGE(void, OnDragOver, TessalyEngine::GameObject* dragged);
    PRAVIX_MESSAGE(void, OnDragOut, TessalyEngine::GameObject* dragged);
    PRAVIX_MESSAGE(void, OnDragEnd);
    PRAVIX_MESSAGE(void, OnDrop, TessalyEngine::GameObject* dropped);
    PRAVIX_MESSAGE(void, OnKey, int32_t key);
    PRAVIX_MESSAGE(void, OnTooltip, bool show);

    // Never read by the listener.
    pravix::Ref<pravix::Object> parameter;
    pravix::Ref<VoidCallback> onSubmit;
    pravix::Ref<VoidCallback> onClick;
    pravix::Ref<VoidCallback> onDoubleClick;
    pravix::Ref<StateCallback> onHover;
    pravix::Ref<StateCallback> onPress;
    pravix::Ref<StateCallback> onSelect;
    pravix::Ref<FloatCallback> onScroll;
    pravix::Ref<VoidCallback> onDragStart;
    pravix::Ref<VectorCallback> onDrag;
    pravix::Ref<VoidCallback> onDragOver;
    pravix::Ref<VoidCallback> onDragOut;
    pravix::Ref<VoidCallback> onDragEnd;
    pravix::Ref<ObjectCallback> onDrop;
    pravix::Ref<KeyCallback> onKey;
    pravix::Ref<StateCallback> onTooltip;

private:
    template <class Callback, class... Args> void Raise(Callback* callback, bool gated, Args... args)
    {
        if (callback != nullptr && (!gated || AcceptsEvents()))
            callback->Invoke(GetGameObject(), args...);
    }
};
} // namespace Game
