#include "managed/ui/dispatch/EventHandlers.h"

#include "managed/ui/UiImage.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::EventKind, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "EventKind")
{
    c.Literal("PointerEnter", TessalyEngine::UI::EventKind::PointerEnter);
    c.Literal("PointerExit", TessalyEngine::UI::EventKind::PointerExit);
    c.Literal("PointerDown", TessalyEngine::UI::EventKind::PointerDown);
    c.Literal("PointerUp", TessalyEngine::UI::EventKind::PointerUp);
    c.Literal("PointerClick", TessalyEngine::UI::EventKind::PointerClick);
    c.Literal("InitDrag", TessalyEngine::UI::EventKind::InitDrag);
    c.Literal("BeginDrag", TessalyEngine::UI::EventKind::BeginDrag);
    c.Literal("Drag", TessalyEngine::UI::EventKind::Drag);
    c.Literal("EndDrag", TessalyEngine::UI::EventKind::EndDrag);
    c.Literal("Drop", TessalyEngine::UI::EventKind::Drop);
    c.Literal("Scroll", TessalyEngine::UI::EventKind::Scroll);
    c.Literal("UpdateSelected", TessalyEngine::UI::EventKind::UpdateSelected);
    c.Literal("Select", TessalyEngine::UI::EventKind::Select);
    c.Literal("Deselect", TessalyEngine::UI::EventKind::Deselect);
    c.Literal("Move", TessalyEngine::UI::EventKind::Move);
    c.Literal("Submit", TessalyEngine::UI::EventKind::Submit);
    c.Literal("Cancel", TessalyEngine::UI::EventKind::Cancel);
}
UI_CLASS(EventHandler, void) {}
UI_CLASS(PointerEnterHandler, void) {}
UI_CLASS(PointerExitHandler, void) {}
UI_CLASS(PointerDownHandler, void) {}
UI_CLASS(PointerUpHandler, void) {}
UI_CLASS(PointerClickHandler, void) {}
UI_CLASS(InitDragHandler, void) {}
UI_CLASS(BeginDragHandler, void) {}
UI_CLASS(DragHandler, void) {}
UI_CLASS(EndDragHandler, void) {}
UI_CLASS(DropHandler, void) {}
UI_CLASS(ScrollHandler, void) {}
UI_CLASS(UpdateSelectedHandler, void) {}
UI_CLASS(SelectHandler, void) {}
UI_CLASS(DeselectHandler, void) {}
UI_CLASS(MoveHandler, void) {}
UI_CLASS(SubmitHandler, void) {}
UI_CLASS(CancelHandler, void) {}
