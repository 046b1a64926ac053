#include "managed/ui/modules/InputModuleBase.h"

#include <cmath>

#include "Platform/Pravix/Exceptions.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/system/EventSystem.h"

UI_CLASS(UiInputSource, TessalyEngine::UI::UiBehaviourBase) {}
UI_CLASS(InputModuleBase, TessalyEngine::UI::UiBehaviourBase) {}

namespace TessalyEngine::UI
{
InputModuleBase::InputModuleBase() : m_RaycastResultCache(pravix::NewObject<ResultList>()) {}

void InputModuleBase::OnEnable()
{
    UiBehaviourBase::OnEnable();
    m_EventSystem = GetGameObject()->GetComponent<EventSystem>();
    if (m_EventSystem.Get() == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    m_EventSystem->UpdateModules();
}

void InputModuleBase::OnDisable()
{
    m_EventSystem->UpdateModules();
    UiBehaviourBase::OnDisable();
}

UiInputSource* InputModuleBase::GetInput()
{
    if (TessalyEngine::Object::IsAlive(m_DefaultInput))
        return m_DefaultInput;
    auto* sources = GetGameObject()->CollectComponents<UiInputSource>();
    for (int32_t i = 0; i < sources->Length(); i++)
    {
        UiInputSource* source = sources->Data()[i];
        if (source != nullptr && source->GetClass() == UiInputSource::StaticClass())
        {
            m_DefaultInput = source;
            return m_DefaultInput;
        }
    }
    m_DefaultInput = GetGameObject()->AddComponent<UiInputSource>();
    return m_DefaultInput;
}

RaycastResult InputModuleBase::FindFirstRaycast(ResultList* candidates)
{
    for (int32_t i = 0; i < candidates->Count(); i++)
    {
        if (TessalyEngine::Object::IsAlive((*candidates)[i].m_GameObject))
            return (*candidates)[i];
    }
    return RaycastResult();
}

MoveDirection InputModuleBase::DetermineMoveDirection(float x, float y, float deadZone)
{
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    if (std::abs(x) > std::abs(y))
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

MoveEventRecord* InputModuleBase::GetMoveEventRecord(float x, float y, float deadZone)
{
    if (!m_AxisEventData)
        m_AxisEventData = pravix::NewObject<MoveEventRecord>(m_EventSystem.Get());
    m_AxisEventData->Reset();
    m_AxisEventData->SetMoveVector(Vector2(x, y));
    m_AxisEventData->SetMoveDirection(DetermineMoveDirection(x, y, deadZone));
    return m_AxisEventData;
}

BaseEventRecord* InputModuleBase::GetBaseEventRecord()
{
    if (!m_BaseEventData)
        m_BaseEventData = pravix::NewObject<BaseEventRecord>(m_EventSystem.Get());
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

GameObject* InputModuleBase::FindCommonRoot(GameObject* a, GameObject* b)
{
    if (!TessalyEngine::Object::IsAlive(a) || !TessalyEngine::Object::IsAlive(b))
        return nullptr;
    for (Transform* t = a->GetTransform(); TessalyEngine::Object::IsAlive(t); t = t->GetParent())
    {
        for (Transform* u = b->GetTransform(); TessalyEngine::Object::IsAlive(u); u = u->GetParent())
        {
            if (TessalyEngine::Object::AreSame(t, u))
                return t->GetGameObject();
        }
    }
    return nullptr;
}

void InputModuleBase::HandlePointerExitAndEnter(PointerEventRecord* record, GameObject* newTarget)
{
    pravix::List<pravix::Ref<GameObject>>* hovered = record->GetHovered();
    if (TessalyEngine::Object::AreSame(newTarget, nullptr) ||
        TessalyEngine::Object::AreSame(record->GetHoverTarget(), nullptr))
    {
        for (int32_t i = 0; i < hovered->Count(); i++)
            EventDispatch::Execute<PointerExitHandler>((*hovered)[i], record, EventDispatch::GetExitFunction());
        hovered->Clear();
        if (TessalyEngine::Object::AreSame(newTarget, nullptr))
        {
            record->SetHoverTarget(nullptr);
            return;
        }
    }
    if (TessalyEngine::Object::AreSame(record->GetHoverTarget(), newTarget) &&
        TessalyEngine::Object::IsAlive(newTarget))
        return;
    GameObject* commonRoot = FindCommonRoot(record->GetHoverTarget(), newTarget);
    if (TessalyEngine::Object::IsAlive(record->GetHoverTarget()))
    {
        for (Transform* t = record->GetHoverTarget()->GetTransform(); TessalyEngine::Object::IsAlive(t);
             t = t->GetParent())
        {
            if (TessalyEngine::Object::IsAlive(commonRoot) &&
                TessalyEngine::Object::AreSame(t, commonRoot->GetTransform()))
                break;
            GameObject* leaving = t->GetGameObject();
            EventDispatch::Execute<PointerExitHandler>(leaving, record, EventDispatch::GetExitFunction());
            const int32_t at = hovered->IndexOf(leaving);
            if (at >= 0)
                hovered->RemoveAt(at);
        }
    }
    record->SetHoverTarget(newTarget);
    if (TessalyEngine::Object::IsAlive(newTarget))
    {
        for (Transform* t = newTarget->GetTransform(); TessalyEngine::Object::IsAlive(t); t = t->GetParent())
        {
            GameObject* entering = t->GetGameObject();
            if (TessalyEngine::Object::AreSame(entering, commonRoot))
                break;
            EventDispatch::Execute<PointerEnterHandler>(entering, record, EventDispatch::GetEnterFunction());
            hovered->Add(entering);
        }
    }
}
} // namespace TessalyEngine::UI
