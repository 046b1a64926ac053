#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/events/EventRecords.h"
#include "managed/ui/events/PointerEventRecord.h"
#include "managed/ui/events/RaycastResult.h"

namespace TessalyEngine::UI
{
class InputModuleBase;

// Runs the UI's input once a frame: ticks the input modules on its own game object, activates the first
// supported one that wants activation and lets the active one process; owns the selection, guarded
// against re-entrant changes; gathers and sorts the hits of every enabled raycaster. One event system is
// current at a time. Main thread.
class EventSystem : public UiBehaviourBase
{
    PRAVIX_OBJECT(EventSystem, UiBehaviourBase)
public:
    using ModuleList = pravix::List<pravix::Ref<InputModuleBase>>;
    using ResultList = pravix::List<RaycastResult>;

    EventSystem();

    static EventSystem* GetCurrent() { return s_Current; }
    static void SetCurrent(EventSystem* current) { s_Current = current; }

    bool GetSendNavigationEvents() const { return m_sendNavigationEvents; }
    void SetSendNavigationEvents(bool send) { m_sendNavigationEvents = send; }
    int32_t GetDragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(int32_t threshold) { m_DragThreshold = threshold; }
    InputModuleBase* GetCurrentModule() const { return m_CurrentInputModule; }
    GameObject* GetFirstSelected() const { return m_FirstSelected; }
    void SetFirstSelected(GameObject* selected) { m_FirstSelected = selected; }
    GameObject* GetCurrentSelected() const { return m_CurrentSelected; }
    bool IsSelecting() const { return m_SelectionGuard; }
    [[deprecated("lastSelectedGameObject is no longer supported")]] GameObject* GetLastSelectedGameObject()
    {
        return nullptr;
    }

    void UpdateModules();
    void SetSelected(GameObject* selected, BaseEventRecord* record);
    void SetSelected(GameObject* selected) { SetSelected(selected, GetDefaultEventRecord()); }
    BaseEventRecord* GetDefaultEventRecord();
    void RaycastAll(PointerEventRecord* record, ResultList* results);
    static int32_t CompareRaycastResults(const RaycastResult& left, const RaycastResult& right);
    bool IsPointerOverObject(int32_t pointerId = -1);

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnApplicationFocus, bool hasFocus);
    pravix::String* ToString() override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void TickModules();
    void ChangeModule(InputModuleBase* module);

    pravix::Ref<ModuleList> m_SystemInputModules;
    pravix::Ref<InputModuleBase> m_CurrentInputModule;
    SERIALIZED_FIELD_WAS(m_FirstSelected, "m_Selected", pravix::kFieldPrivate, pravix::Ref<GameObject>);
    SERIALIZED_FIELD(m_sendNavigationEvents, pravix::kFieldPrivate, bool) = true;
    SERIALIZED_FIELD(m_DragThreshold, pravix::kFieldPrivate, int32_t) = 5;
    pravix::Ref<GameObject> m_CurrentSelected;
    bool m_FocusPaused = false;
    bool m_SelectionGuard = false;
    pravix::Ref<BaseEventRecord> m_DefaultEventRecord;

    static inline pravix::Ref<EventSystem> s_Current;
};
} // namespace TessalyEngine::UI
