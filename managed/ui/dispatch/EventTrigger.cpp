#include "managed/ui/dispatch/EventTrigger.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

using TessalyEngine::UI::EventTrigger;
using TessalyEngine::UI::EventTriggerEntry;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::EventTriggerType, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "EventTriggerType")
{
    c.Literal("PointerEnter", TessalyEngine::UI::EventTriggerType::PointerEnter);
    c.Literal("PointerExit", TessalyEngine::UI::EventTriggerType::PointerExit);
    c.Literal("PointerDown", TessalyEngine::UI::EventTriggerType::PointerDown);
    c.Literal("PointerUp", TessalyEngine::UI::EventTriggerType::PointerUp);
    c.Literal("PointerClick", TessalyEngine::UI::EventTriggerType::PointerClick);
    c.Literal("Drag", TessalyEngine::UI::EventTriggerType::Drag);
    c.Literal("Drop", TessalyEngine::UI::EventTriggerType::Drop);
    c.Literal("Scroll", TessalyEngine::UI::EventTriggerType::Scroll);
    c.Literal("UpdateSelected", TessalyEngine::UI::EventTriggerType::UpdateSelected);
    c.Literal("Select", TessalyEngine::UI::EventTriggerType::Select);
    c.Literal("Deselect", TessalyEngine::UI::EventTriggerType::Deselect);
    c.Literal("Move", TessalyEngine::UI::EventTriggerType::Move);
    c.Literal("InitDrag", TessalyEngine::UI::EventTriggerType::InitDrag);
    c.Literal("BeginDrag", TessalyEngine::UI::EventTriggerType::BeginDrag);
    c.Literal("EndDrag", TessalyEngine::UI::EventTriggerType::EndDrag);
    c.Literal("Submit", TessalyEngine::UI::EventTriggerType::Submit);
    c.Literal("Cancel", TessalyEngine::UI::EventTriggerType::Cancel);
}
UI_CLASS(EventTriggerCallback, TessalyEngine::UI::EventTriggerCallbackBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(EventTriggerEntry, pravix::Object)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(EventTrigger, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Event Trigger");
    c.Implements<TessalyEngine::UI::EventHandler>();
    c.Implements<TessalyEngine::UI::PointerEnterHandler>();
    c.Implements<TessalyEngine::UI::PointerExitHandler>();
    c.Implements<TessalyEngine::UI::PointerDownHandler>();
    c.Implements<TessalyEngine::UI::PointerUpHandler>();
    c.Implements<TessalyEngine::UI::PointerClickHandler>();
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::DropHandler>();
    c.Implements<TessalyEngine::UI::ScrollHandler>();
    c.Implements<TessalyEngine::UI::UpdateSelectedHandler>();
    c.Implements<TessalyEngine::UI::SelectHandler>();
    c.Implements<TessalyEngine::UI::DeselectHandler>();
    c.Implements<TessalyEngine::UI::MoveHandler>();
    c.Implements<TessalyEngine::UI::InitDragHandler>();
    c.Implements<TessalyEngine::UI::BeginDragHandler>();
    c.Implements<TessalyEngine::UI::EndDragHandler>();
    c.Implements<TessalyEngine::UI::SubmitHandler>();
    c.Implements<TessalyEngine::UI::CancelHandler>();
}

namespace TessalyEngine::UI
{
EventTrigger::EntryList* EventTrigger::GetTriggers()
{
    if (!m_Delegates)
        m_Delegates = pravix::NewObject<EntryList>();
    return m_Delegates;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventRecord* record)
{
    EntryList* entries = GetTriggers();
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        EventTriggerEntry* entry = (*entries)[i];
        if (entry->eventID == id && entry->callback)
            entry->callback->Invoke(record);
    }
}
} // namespace TessalyEngine::UI
