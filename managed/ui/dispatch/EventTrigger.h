#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/dispatch/EventHandlers.h"

namespace TessalyEngine::UI
{
// The ids stored in event trigger entries: a fixed numbering of the event kinds, which stored scenes carry.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

using EventTriggerCallbackBase = ScriptEvent<BaseEventRecord*>;

// The script event of one trigger entry, with the event's record as its argument.
class EventTriggerCallback : public EventTriggerCallbackBase
{
    PRAVIX_OBJECT(EventTriggerCallback, EventTriggerCallbackBase)
public:
    EventTriggerCallback() = default;
};

class EventTriggerEntry : public pravix::Object
{
    PRAVIX_OBJECT(EventTriggerEntry, pravix::Object)
public:
    EventTriggerEntry() : callback(pravix::NewObject<EventTriggerCallback>()) {}

    PRAVIX_FIELD(eventID, pravix::kFieldPublic, EventTriggerType) = EventTriggerType::PointerClick;
    PRAVIX_FIELD(callback, pravix::kFieldPublic, pravix::Ref<EventTriggerCallback>);
};

// Takes every handler role and forwards each event to the callbacks of the entries with its id, in entry
// order.
class EventTrigger : public PravixBehaviour,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler,
                     public DropHandler,
                     public ScrollHandler,
                     public UpdateSelectedHandler,
                     public SelectHandler,
                     public DeselectHandler,
                     public MoveHandler,
                     public InitDragHandler,
                     public BeginDragHandler,
                     public EndDragHandler,
                     public SubmitHandler,
                     public CancelHandler
{
    PRAVIX_OBJECT(EventTrigger, PravixBehaviour)
public:
    using EntryList = pravix::List<pravix::Ref<EventTriggerEntry>>;

    EventTrigger() = default;

    // Created empty on first read.
    EntryList* GetTriggers();
    void SetTriggers(EntryList* triggers) { m_Delegates = triggers; }
    void Execute(EventTriggerType id, BaseEventRecord* record);

    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerEnter, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::PointerEnter, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerExit, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::PointerExit, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerDown, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::PointerDown, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerUp, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::PointerUp, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::PointerClick, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::Drag, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrop, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::Drop, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleScroll, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::Scroll, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleUpdateSelected, BaseEventRecord* record) override
    {
        Execute(EventTriggerType::UpdateSelected, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSelect, BaseEventRecord* record) override
    {
        Execute(EventTriggerType::Select, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDeselect, BaseEventRecord* record) override
    {
        Execute(EventTriggerType::Deselect, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleMove, MoveEventRecord* record) override
    {
        Execute(EventTriggerType::Move, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleInitDrag, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::InitDrag, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleBeginDrag, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::BeginDrag, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleEndDrag, PointerEventRecord* record) override
    {
        Execute(EventTriggerType::EndDrag, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord* record) override
    {
        Execute(EventTriggerType::Submit, record);
    }
    PRAVIX_VIRTUAL_MESSAGE(void, HandleCancel, BaseEventRecord* record) override
    {
        Execute(EventTriggerType::Cancel, record);
    }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD_WAS(m_Delegates, "delegates", pravix::kFieldPrivate, pravix::Ref<EntryList>);
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::EventTriggerType)
