#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
// Runs a callback list per event of the event system. Events other than drag start, drag and drag end
// pass only while the object's collider lets them, and none passes while any trigger's list runs.
class KiteEventTrigger : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteEventTrigger, TessalyEngine::PravixBehaviour)
public:
    KiteEventTrigger();

    bool AcceptsEvents();

    PRAVIX_MESSAGE(void, OnHover, bool over);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);
    PRAVIX_MESSAGE(void, OnSelect, bool selected);
    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnDoubleClick);
    PRAVIX_MESSAGE(void, OnDragStart);
    PRAVIX_MESSAGE(void, OnDragEnd);
    PRAVIX_MESSAGE(void, OnDragOver, TessalyEngine::GameObject* dragged);
    PRAVIX_MESSAGE(void, OnDragOut, TessalyEngine::GameObject* dragged);
    PRAVIX_MESSAGE(void, OnDrag, TessalyEngine::Vector2 delta);

    // The trigger whose list is running.
    static inline pravix::Ref<KiteEventTrigger> running;

    pravix::Ref<EventDelegate::EntryList> onHoverOver;
    pravix::Ref<EventDelegate::EntryList> onHoverOut;
    pravix::Ref<EventDelegate::EntryList> onPress;
    pravix::Ref<EventDelegate::EntryList> onRelease;
    pravix::Ref<EventDelegate::EntryList> onSelect;
    pravix::Ref<EventDelegate::EntryList> onDeselect;
    pravix::Ref<EventDelegate::EntryList> onClick;
    pravix::Ref<EventDelegate::EntryList> onDoubleClick;
    pravix::Ref<EventDelegate::EntryList> onDragStart;
    pravix::Ref<EventDelegate::EntryList> onDragEnd;
    pravix::Ref<EventDelegate::EntryList> onDragOver;
    pravix::Ref<EventDelegate::EntryList> onDragOut;
    pravix::Ref<EventDelegate::EntryList> onDrag;

private:
    void Run(EventDelegate::EntryList* list, bool gated);
};
} // namespace Game
