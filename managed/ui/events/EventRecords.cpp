#include "managed/ui/events/EventRecords.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/events/PointerEventRecord.h"
#include "managed/ui/raycasters/RaycasterBase.h"
#include "managed/ui/system/EventSystem.h"

using TessalyEngine::UI::BaseEventRecord;
using TessalyEngine::UI::MoveEventRecord;
using TessalyEngine::UI::PointerEventRecord;
using TessalyEngine::UI::RaycastResult;
using TessalyEngine::UI::UsableEventRecord;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::MoveDirection, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "MoveDirection")
{
    c.Literal("Left", TessalyEngine::UI::MoveDirection::Left);
    c.Literal("Up", TessalyEngine::UI::MoveDirection::Up);
    c.Literal("Right", TessalyEngine::UI::MoveDirection::Right);
    c.Literal("Down", TessalyEngine::UI::MoveDirection::Down);
    c.Literal("None", TessalyEngine::UI::MoveDirection::None);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::PointerButton, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "PointerButton")
{
    c.Literal("Left", TessalyEngine::UI::PointerButton::Left);
    c.Literal("Right", TessalyEngine::UI::PointerButton::Right);
    c.Literal("Middle", TessalyEngine::UI::PointerButton::Middle);
}
UI_CLASS(UsableEventRecord, pravix::Object) {}
UI_CLASS(BaseEventRecord, TessalyEngine::UI::UsableEventRecord) {}
UI_CLASS(MoveEventRecord, TessalyEngine::UI::BaseEventRecord) {}
UI_CLASS(PointerEventRecord, TessalyEngine::UI::BaseEventRecord) {}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::UI::RaycastResult, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "RaycastResult") {}

namespace TessalyEngine::UI
{
namespace
{
void Line(pravix::StringBuilder* text, const char* label, pravix::Object* value)
{
    text->Append(pravix::Str(label));
    text->Append(value);
    text->Append(u'\n');
}

template <class V> pravix::Object* Boxed(V value)
{
    return pravix::BoxValue(value);
}
} // namespace

void BaseEventRecord::SetSelectedObject(GameObject* selected)
{
    m_EventSystem->SetSelected(selected, this);
}

bool RaycastResult::IsValid() const
{
    return TessalyEngine::Object::IsAlive(module.Get()) && TessalyEngine::Object::IsAlive(m_GameObject.Get());
}

pravix::String* RaycastResult::ToString() const
{
    if (!IsValid())
        return pravix::String::Empty();
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    Line(text, "Name: ", m_GameObject.Get());
    Line(text, "module: ", module.Get());
    Line(text, "distance: ", Boxed(distance));
    Line(text, "index : ", Boxed(index));
    Line(text, "depth: ", Boxed(depth));
    Line(text, "worldNormal: ", worldNormal.ToString());
    Line(text, "worldPosition: ", worldPosition.ToString());
    Line(text, "screenPosition: ", screenPosition.ToString());
    Line(text, "module.sortOrderPriority: ", Boxed(module->GetSortOrderPriority()));
    Line(text, "module.renderOrderPriority: ", Boxed(module->GetRenderOrderPriority()));
    Line(text, "sortingLayer: ", Boxed(sortingLayer));
    Line(text, "sortingOrder: ", Boxed(sortingOrder));
    return text->ToString();
}

PointerEventRecord::PointerEventRecord(EventSystem* eventSystem)
    : BaseEventRecord(eventSystem), m_Hovered(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>())
{
}

void PointerEventRecord::SetPressTarget(GameObject* target)
{
    if (TessalyEngine::Object::AreSame(m_PressTarget.Get(), target))
        return;
    m_LastPressTarget = m_PressTarget;
    m_PressTarget = target;
}

namespace
{
Camera* EventCameraOf(const RaycastResult& result)
{
    return TessalyEngine::Object::IsAlive(result.module.Get()) ? result.module->GetEventCamera() : nullptr;
}
} // namespace

Camera* PointerEventRecord::GetEnterEventCamera() const
{
    return EventCameraOf(m_CurrentRaycast);
}

Camera* PointerEventRecord::GetPressEventCamera() const
{
    return EventCameraOf(m_PressRaycast);
}

pravix::String* PointerEventRecord::ToString()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    Line(text, "<b>Position</b>: ", m_Position.ToString());
    Line(text, "<b>delta</b>: ", m_Delta.ToString());
    Line(text, "<b>eligibleForClick</b>: ", Boxed(m_ClickEligible));
    Line(text, "<b>pointerEnter</b>: ", m_HoverTarget.Get());
    Line(text, "<b>pointerPress</b>: ", m_PressTarget.Get());
    Line(text, "<b>lastPointerPress</b>: ", m_LastPressTarget.Get());
    Line(text, "<b>pointerDrag</b>: ", m_DragTarget.Get());
    Line(text, "<b>Use Drag Threshold</b>: ", Boxed(m_UseDragThreshold));
    Line(text, "<b>Current Raycast:</b>", nullptr);
    Line(text, "", m_CurrentRaycast.ToString());
    Line(text, "<b>Press Raycast:</b>", nullptr);
    Line(text, "", m_PressRaycast.ToString());
    return text->ToString();
}
} // namespace TessalyEngine::UI
