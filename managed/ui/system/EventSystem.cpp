#include "managed/ui/system/EventSystem.h"

#include <algorithm>
#include <string>

#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/SortingLayer.h"
#include "managed/engine/SystemInfo.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/modules/InputModuleBase.h"
#include "managed/ui/raycasters/RaycasterBase.h"

UI_CLASS(EventSystem, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Event System");
}

namespace TessalyEngine::UI
{
namespace
{
// Operating-system families of the desktop systems, where losing focus pauses the UI's input.
bool IsDesktopFamily(int32_t family)
{
    return family >= 1 && family <= 3;
}

template <class T> int32_t CompareDescending(T left, T right)
{
    return left < right ? 1 : (left > right ? -1 : 0);
}

// The managed float comparison: a NaN is smaller than every number and equal to another NaN.
int32_t CompareFloats(float left, float right)
{
    if (left < right)
        return -1;
    if (left > right)
        return 1;
    if (left == right)
        return 0;
    if (left != left)
        return right != right ? 0 : -1;
    return 1;
}
} // namespace

EventSystem::EventSystem() : m_SystemInputModules(pravix::NewObject<ModuleList>()) {}

void EventSystem::UpdateModules()
{
    GetGameObject()->CollectComponents<InputModuleBase>(m_SystemInputModules);
    for (int32_t i = m_SystemInputModules->Count() - 1; i >= 0; i--)
    {
        InputModuleBase* module = (*m_SystemInputModules)[i];
        if (!TessalyEngine::Object::IsAlive(module) || !module->IsActive())
            m_SystemInputModules->RemoveAt(i);
    }
}

BaseEventRecord* EventSystem::GetDefaultEventRecord()
{
    if (!m_DefaultEventRecord)
        m_DefaultEventRecord = pravix::NewObject<BaseEventRecord>(this);
    return m_DefaultEventRecord;
}

void EventSystem::SetSelected(GameObject* selected, BaseEventRecord* record)
{
    if (m_SelectionGuard)
    {
        const std::string name =
            TessalyEngine::Object::IsAlive(selected) ? selected->GetName()->ToUTF8() : std::string("null");
        Debug::WriteError(
            pravix::Str(("Attempting to select " + name + " while already selecting an object.").c_str()));
        return;
    }
    m_SelectionGuard = true;
    if (!TessalyEngine::Object::AreSame(selected, m_CurrentSelected))
    {
        EventDispatch::Execute<DeselectHandler>(m_CurrentSelected, record, EventDispatch::GetDeselectFunction());
        m_CurrentSelected = selected;
        EventDispatch::Execute<SelectHandler>(selected, record, EventDispatch::GetSelectFunction());
    }
    m_SelectionGuard = false;
}

void EventSystem::RaycastAll(PointerEventRecord* record, ResultList* results)
{
    results->Clear();
    RaycasterRegistry::RaycasterList* raycasters = RaycasterRegistry::GetRaycasters();
    for (int32_t i = 0; i < raycasters->Count(); i++)
    {
        RaycasterBase* raycaster = (*raycasters)[i];
        if (!TessalyEngine::Object::IsAlive(raycaster))
            continue;
        if (raycaster->IsActive())
            raycaster->Raycast(record, results);
    }
    const int32_t count = results->Count();
    if (count > 1)
    {
        RaycastResult* data = results->Items()->Data();
        std::stable_sort(data, data + count,
                         [](const RaycastResult& left, const RaycastResult& right)
                         { return CompareRaycastResults(left, right) < 0; });
    }
}

int32_t EventSystem::CompareRaycastResults(const RaycastResult& left, const RaycastResult& right)
{
    if (TessalyEngine::Object::AreDifferent(left.module, right.module))
    {
        Camera* leftCamera = left.module->GetEventCamera();
        Camera* rightCamera = right.module->GetEventCamera();
        if (TessalyEngine::Object::IsAlive(leftCamera) && TessalyEngine::Object::IsAlive(rightCamera) &&
            leftCamera->GetDepth() != rightCamera->GetDepth())
            return leftCamera->GetDepth() < rightCamera->GetDepth() ? 1 : -1;
        if (const int32_t order =
                CompareDescending(left.module->GetSortOrderPriority(), right.module->GetSortOrderPriority()))
            return order;
        if (const int32_t order =
                CompareDescending(left.module->GetRenderOrderPriority(), right.module->GetRenderOrderPriority()))
            return order;
    }
    if (left.sortingLayer != right.sortingLayer)
        return CompareDescending(SortingLayer::GetLayerValueFromID(left.sortingLayer),
                                 SortingLayer::GetLayerValueFromID(right.sortingLayer));
    if (left.sortingOrder != right.sortingOrder)
        return CompareDescending(left.sortingOrder, right.sortingOrder);
    if (left.depth != right.depth)
        return CompareDescending(left.depth, right.depth);
    if (left.distance != right.distance)
        return CompareFloats(left.distance, right.distance);
    return CompareFloats(left.index, right.index);
}

bool EventSystem::IsPointerOverObject(int32_t pointerId)
{
    return TessalyEngine::Object::IsAlive(m_CurrentInputModule) && m_CurrentInputModule->IsPointerOverObject(pointerId);
}

void EventSystem::OnEnable()
{
    UiBehaviourBase::OnEnable();
    if (TessalyEngine::Object::AreSame(s_Current, nullptr))
        s_Current = this;
}

void EventSystem::OnDisable()
{
    if (TessalyEngine::Object::IsAlive(m_CurrentInputModule))
    {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (s_Current.Get() == this)
        s_Current = nullptr;
    UiBehaviourBase::OnDisable();
}

void EventSystem::TickModules()
{
    for (int32_t i = 0; i < m_SystemInputModules->Count(); i++)
    {
        InputModuleBase* module = (*m_SystemInputModules)[i];
        if (TessalyEngine::Object::IsAlive(module))
            module->UpdateModule();
    }
}

void EventSystem::ChangeModule(InputModuleBase* module)
{
    if (m_CurrentInputModule.Get() == module)
        return;
    if (TessalyEngine::Object::IsAlive(m_CurrentInputModule))
        m_CurrentInputModule->DeactivateModule();
    if (TessalyEngine::Object::IsAlive(module))
        module->ActivateModule();
    m_CurrentInputModule = module;
}

void EventSystem::Update()
{
    if (TessalyEngine::Object::AreDifferent(s_Current, this) || m_FocusPaused)
        return;
    TickModules();
    bool changed = false;
    for (int32_t i = 0; i < m_SystemInputModules->Count(); i++)
    {
        InputModuleBase* module = (*m_SystemInputModules)[i];
        if (module->IsModuleSupported() && module->ShouldActivate())
        {
            if (m_CurrentInputModule.Get() != module)
            {
                ChangeModule(module);
                changed = true;
            }
            break;
        }
    }
    if (!TessalyEngine::Object::IsAlive(m_CurrentInputModule))
    {
        for (int32_t i = 0; i < m_SystemInputModules->Count(); i++)
        {
            InputModuleBase* module = (*m_SystemInputModules)[i];
            if (module->IsModuleSupported())
            {
                ChangeModule(module);
                changed = true;
                break;
            }
        }
    }
    if (!changed && TessalyEngine::Object::IsAlive(m_CurrentInputModule))
        m_CurrentInputModule->Process();
}

void EventSystem::OnApplicationFocus(bool hasFocus)
{
    if (IsDesktopFamily(SystemInfo::GetOperatingSystemFamily()))
        m_FocusPaused = !hasFocus;
}

pravix::String* EventSystem::ToString()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(pravix::Str("<b>Selected:</b>"));
    text->Append(m_CurrentSelected.Get());
    text->Append(pravix::Str("\n\n\n"));
    if (TessalyEngine::Object::IsAlive(m_CurrentInputModule))
        text->Append(m_CurrentInputModule.Get());
    else
        text->Append(pravix::Str("No module"));
    return text->ToString();
}
} // namespace TessalyEngine::UI
