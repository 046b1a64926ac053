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
    virtual void HandlePointerEnter(PointerEventRecord* record) = 0;
};

class PointerExitHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerExitHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerExit;
    virtual void HandlePointerExit(PointerEventRecord* record) = 0;
};

class PointerDownHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerDownHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerDown;
    virtual void HandlePointerDown(PointerEventRecord* record) = 0;
};

class PointerUpHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerUpHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerUp;
    virtual void HandlePointerUp(PointerEventRecord* record) = 0;
};

class PointerClickHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(PointerClickHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::PointerClick;
    virtual void HandlePointerClick(PointerEventRecord* record) = 0;
};

class InitDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(InitDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::InitDrag;
    virtual void HandleInitDrag(PointerEventRecord* record) = 0;
};

class BeginDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(BeginDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::BeginDrag;
    virtual void HandleBeginDrag(PointerEventRecord* record) = 0;
};

class DragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Drag;
    virtual void HandleDrag(PointerEventRecord* record) = 0;
};

class EndDragHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(EndDragHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::EndDrag;
    virtual void HandleEndDrag(PointerEventRecord* record) = 0;
};

class DropHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DropHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Drop;
    virtual void HandleDrop(PointerEventRecord* record) = 0;
};

class ScrollHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(ScrollHandler)
public:
    using Record = PointerEventRecord;
    static constexpr EventKind kKind = EventKind::Scroll;
    virtual void HandleScroll(PointerEventRecord* record) = 0;
};

class UpdateSelectedHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(UpdateSelectedHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::UpdateSelected;
    virtual void HandleUpdateSelected(BaseEventRecord* record) = 0;
};

class SelectHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(SelectHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Select;
    virtual void HandleSelect(BaseEventRecord* record) = 0;
};

class DeselectHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(DeselectHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Deselect;
    virtual void HandleDeselect(BaseEventRecord* record) = 0;
};

class MoveHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(MoveHandler)
public:
    using Record = MoveEventRecord;
    static constexpr EventKind kKind = EventKind::Move;
    virtual void HandleMove(MoveEventRecord* record) = 0;
};

class SubmitHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(SubmitHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Submit;
    virtual void HandleSubmit(BaseEventRecord* record) = 0;
};

class CancelHandler : public virtual EventHandler
{
    PRAVIX_INTERFACE(CancelHandler)
public:
    using Record = BaseEventRecord;
    static constexpr EventKind kKind = EventKind::Cancel;
    virtual void HandleCancel(BaseEventRecord* record) = 0;
};

} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::EventKind)
