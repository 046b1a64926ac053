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
UI_CLASS(PointerEnterHandler, void)
{
    c.Method("HandlePointerEnter", &TessalyEngine::UI::PointerEnterHandler::HandlePointerEnter);
}
UI_CLASS(PointerExitHandler, void)
{
    c.Method("HandlePointerExit", &TessalyEngine::UI::PointerExitHandler::HandlePointerExit);
}
UI_CLASS(PointerDownHandler, void)
{
    c.Method("HandlePointerDown", &TessalyEngine::UI::PointerDownHandler::HandlePointerDown);
}
UI_CLASS(PointerUpHandler, void)
{
    c.Method("HandlePointerUp", &TessalyEngine::UI::PointerUpHandler::HandlePointerUp);
}
UI_CLASS(PointerClickHandler, void)
{
    c.Method("HandlePointerClick", &TessalyEngine::UI::PointerClickHandler::HandlePointerClick);
}
UI_CLASS(InitDragHandler, void)
{
    c.Method("HandleInitDrag", &TessalyEngine::UI::InitDragHandler::HandleInitDrag);
}
UI_CLASS(BeginDragHandler, void)
{
    c.Method("HandleBeginDrag", &TessalyEngine::UI::BeginDragHandler::HandleBeginDrag);
}
UI_CLASS(DragHandler, void)
{
    c.Method("HandleDrag", &TessalyEngine::UI::DragHandler::HandleDrag);
}
UI_CLASS(EndDragHandler, void)
{
    c.Method("HandleEndDrag", &TessalyEngine::UI::EndDragHandler::HandleEndDrag);
}
UI_CLASS(DropHandler, void)
{
    c.Method("HandleDrop", &TessalyEngine::UI::DropHandler::HandleDrop);
}
UI_CLASS(ScrollHandler, void)
{
    c.Method("HandleScroll", &TessalyEngine::UI::ScrollHandler::HandleScroll);
}
UI_CLASS(UpdateSelectedHandler, void)
{
    c.Method("HandleUpdateSelected", &TessalyEngine::UI::UpdateSelectedHandler::HandleUpdateSelected);
}
UI_CLASS(SelectHandler, void)
{
    c.Method("HandleSelect", &TessalyEngine::UI::SelectHandler::HandleSelect);
}
UI_CLASS(DeselectHandler, void)
{
    c.Method("HandleDeselect", &TessalyEngine::UI::DeselectHandler::HandleDeselect);
}
UI_CLASS(MoveHandler, void)
{
    c.Method("HandleMove", &TessalyEngine::UI::MoveHandler::HandleMove);
}
UI_CLASS(SubmitHandler, void)
{
    c.Method("HandleSubmit", &TessalyEngine::UI::SubmitHandler::HandleSubmit);
}
UI_CLASS(CancelHandler, void)
{
    c.Method("HandleCancel", &TessalyEngine::UI::CancelHandler::HandleCancel);
}
