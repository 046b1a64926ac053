#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/ui/events/EventRecords.h"
#include "managed/ui/events/PointerEventRecord.h"

namespace TessalyEngine::UI
{
// The seventeen event kinds, in dispatch order; each is handled by the role of the same name below.
enum class EventKind : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    InitDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
    UpdateSelected = 11,
    Select = 12,
    Deselect = 13,
    Move = 14,
    Submit = 15,
    Cancel = 16,
};

// The marker every handler role derives from.
class EventHandler : public pravix::Interface
{
    PRAVIX_INTERFACE(EventHandler)
};

class PointerEnterHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerEnterHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerEnter;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerEnter, PointerEventRecord* record) = 0;
};

class PointerExitHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerExitHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerExit;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerExit, PointerEventRecord* record) = 0;
};

class PointerDownHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerDownHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerDown;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerDown, PointerEventRecord* record) = 0;
};

class PointerUpHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerUpHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerUp;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerUp, PointerEventRecord* record) = 0;
};

class PointerClickHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerClickHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerClick;
    PRAVIX_VIRTUAL_MESSAGE(void, HandlePointerClick, PointerEventRecord* record) = 0;
};

class InitDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(InitDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::InitDrag;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleInitDrag, PointerEventRecord* record) = 0;
};

class BeginDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(BeginDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::BeginDrag;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleBeginDrag, PointerEventRecord* record) = 0;
};

class DragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Drag;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) = 0;
};

class EndDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(EndDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::EndDrag;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleEndDrag, PointerEventRecord* record) = 0;
};

class DropHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DropHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Drop;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrop, PointerEventRecord* record) = 0;
};

class ScrollHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(ScrollHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Scroll;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleScroll, PointerEventRecord* record) = 0;
};

class UpdateSelectedHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(UpdateSelectedHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::UpdateSelected;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleUpdateSelected, BaseEventRecord* record) = 0;
};

class SelectHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(SelectHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Select;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSelect, BaseEventRecord* record) = 0;
};

class DeselectHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DeselectHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Deselect;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDeselect, BaseEventRecord* record) = 0;
};

class MoveHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(MoveHandler)
public:
    using Record = MoveEventRecord;
    static constexpr EventKind kKind = EventKind::Move;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleMove, MoveEventRecord* record) = 0;
};

class SubmitHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(SubmitHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Submit;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleSubmit, BaseEventRecord* record) = 0;
};

class CancelHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(CancelHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Cancel;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleCancel, BaseEventRecord* record) = 0;
};

} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::EventKind)
