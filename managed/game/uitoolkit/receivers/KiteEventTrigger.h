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

    PRAVIX_FIELD(onHoverOver, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onHoverOut, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onPress, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onRelease, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onSelect, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDeselect, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onClick, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDoubleClick, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDragStart, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDragEnd, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDragOver, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDragOut, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    PRAVIX_FIELD(onDrag, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);

private:
    void Run(EventDelegate::EntryList* list, bool gated);
};
} // namespace Game
