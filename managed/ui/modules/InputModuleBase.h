#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/events/EventRecords.h"
#include "managed/ui/events/PointerEventRecord.h"
#include "managed/ui/events/RaycastResult.h"
#include "managed/ui/modules/UiInputSource.h"

namespace TessalyEngine::UI
{
class EventSystem;

// The abstract input module: its life cycle towards the event system on its own game object, its
// reusable event records, move directions and the hover change that sends pointer enter and exit along
// the transform hierarchy.
class InputModuleBase : public UiBehaviourBase
{
    PRAVIX_OBJECT(InputModuleBase, UiBehaviourBase)
public:
    using ResultList = pravix::List<RaycastResult>;
    static constexpr float kDefaultDeadZone = 0.6f;

    InputModuleBase();

    // The active module's work for one frame.
    virtual void Process() = 0;
    virtual MoveEventRecord* GetMoveEventRecord(float x, float y, float deadZone);
    virtual BaseEventRecord* GetBaseEventRecord();
    virtual bool IsPointerOverObject(int32_t) { return false; }
    virtual bool ShouldActivate() { return GetEnabled() && GetGameObject()->GetActiveInHierarchy(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    // Every frame, on every module of the current event system.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;

    UiInputSource* GetInput();
    EventSystem* GetEventSystem() const { return m_EventSystem; }
    static RaycastResult FindFirstRaycast(ResultList* candidates);
    static MoveDirection DetermineMoveDirection(float x, float y)
    {
        return DetermineMoveDirection(x, y, kDefaultDeadZone);
    }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    void HandlePointerExitAndEnter(PointerEventRecord* record, GameObject* newTarget);

protected:
    pravix::Ref<ResultList> m_RaycastResultCache;

private:
    pravix::Ref<MoveEventRecord> m_AxisEventData;
    pravix::Ref<BaseEventRecord> m_BaseEventData;
    pravix::Ref<EventSystem> m_EventSystem;
    pravix::Ref<UiInputSource> m_DefaultInput;
};
} // namespace TessalyEngine::UI
