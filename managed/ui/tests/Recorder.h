#pragma once
#include <functional>

#include "managed/engine/PravixBehaviour.h"
#include "managed/ui/dispatch/EventHandlers.h"

namespace TessalyEngine::UI::testing
{
// Takes every handler role and notes each event as "object.Kind" in Received(); a test can make it
// throw or run an action of its own on a kind.
class Recorder : public PravixBehaviour,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public InitDragHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler,
                 public ScrollHandler,
                 public UpdateSelectedHandler,
                 public SelectHandler,
                 public DeselectHandler,
                 public MoveHandler,
                 public SubmitHandler,
                 public CancelHandler
{
    PRAVIX_OBJECT(Recorder, PravixBehaviour)
public:
    Recorder() = default;

    void HandlePointerEnter(PointerEventRecord* record) override { Note("PointerEnter", record); }
    void HandlePointerExit(PointerEventRecord* record) override { Note("PointerExit", record); }
    void HandlePointerDown(PointerEventRecord* record) override { Note("PointerDown", record); }
    void HandlePointerUp(PointerEventRecord* record) override { Note("PointerUp", record); }
    void HandlePointerClick(PointerEventRecord* record) override { Note("PointerClick", record); }
    void HandleInitDrag(PointerEventRecord* record) override { Note("InitDrag", record); }
    void HandleBeginDrag(PointerEventRecord* record) override { Note("BeginDrag", record); }
    void HandleDrag(PointerEventRecord* record) override { Note("Drag", record); }
    void HandleEndDrag(PointerEventRecord* record) override { Note("EndDrag", record); }
    void HandleDrop(PointerEventRecord* record) override { Note("Drop", record); }
    void HandleScroll(PointerEventRecord* record) override { Note("Scroll", record); }
    void HandleUpdateSelected(BaseEventRecord* record) override { Note("UpdateSelected", record); }
    void HandleSelect(BaseEventRecord* record) override { Note("Select", record); }
    void HandleDeselect(BaseEventRecord* record) override { Note("Deselect", record); }
    void HandleMove(MoveEventRecord* record) override { Note("Move", record); }
    void HandleSubmit(BaseEventRecord* record) override { Note("Submit", record); }
    void HandleCancel(BaseEventRecord* record) override { Note("Cancel", record); }

    bool throws = false;
    // Run after the note when the event's kind has this name.
    const char* actOn = nullptr;
    std::function<void(BaseEventRecord*)>* action = nullptr;

private:
    void Note(const char* kind, BaseEventRecord* record);
};

// Takes the pointer-down role only.
class DownOnly : public PravixBehaviour, public PointerDownHandler
{
    PRAVIX_OBJECT(DownOnly, PravixBehaviour)
public:
    DownOnly() = default;
    void HandlePointerDown(PointerEventRecord* record) override;
};
// Takes the press and click roles but not the drag ones, as a button does.
class Pressable : public PravixBehaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler
{
    PRAVIX_OBJECT(Pressable, PravixBehaviour)
public:
    Pressable() = default;
    void HandlePointerDown(PointerEventRecord* record) override;
    void HandlePointerUp(PointerEventRecord* record) override;
    void HandlePointerClick(PointerEventRecord* record) override;

    int32_t lastClickCount = 0;
};
} // namespace TessalyEngine::UI::testing
