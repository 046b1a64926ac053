#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/events/EventRecords.h"
#include "managed/ui/events/RaycastResult.h"

namespace TessalyEngine::UI
{
// One mouse button or one touch, kept by its input module across frames: targets, click time and count
// survive from frame to frame, which is what makes hover, drag and multi-click work.
class PointerEventRecord : public BaseEventRecord
{
    PRAVIX_OBJECT(PointerEventRecord, BaseEventRecord)
public:
    PointerEventRecord() = default;
    explicit PointerEventRecord(EventSystem* eventSystem);

    GameObject* GetHoverTarget() const { return m_HoverTarget; }
    void SetHoverTarget(GameObject* target) { m_HoverTarget = target; }
    GameObject* GetPressTarget() const { return m_PressTarget; }
    // A new press target moves the former one to the last press target, which click counting compares
    // against; setting the same object again changes nothing.
    void SetPressTarget(GameObject* target);
    GameObject* GetLastPressTarget() const { return m_LastPressTarget; }
    void SetLastPressTarget(GameObject* target) { m_LastPressTarget = target; }
    GameObject* GetRawPressTarget() const { return m_RawPressTarget; }
    void SetRawPressTarget(GameObject* target) { m_RawPressTarget = target; }
    GameObject* GetDragTarget() const { return m_DragTarget; }
    void SetDragTarget(GameObject* target) { m_DragTarget = target; }
    const RaycastResult& GetCurrentRaycast() const { return m_CurrentRaycast; }
    void SetCurrentRaycast(const RaycastResult& result) { m_CurrentRaycast = result; }
    const RaycastResult& GetPressRaycast() const { return m_PressRaycast; }
    void SetPressRaycast(const RaycastResult& result) { m_PressRaycast = result; }
    pravix::List<pravix::Ref<GameObject>>* GetHovered() const { return m_Hovered; }
    bool GetClickEligible() const { return m_ClickEligible; }
    void SetClickEligible(bool eligible) { m_ClickEligible = eligible; }
    int32_t GetPointerId() const { return m_PointerId; }
    void SetPointerId(int32_t id) { m_PointerId = id; }
    Vector2 GetScreenPosition() const { return m_Position; }
    void SetScreenPosition(Vector2 position) { m_Position = position; }
    Vector2 GetMoveDelta() const { return m_Delta; }
    void SetMoveDelta(Vector2 delta) { m_Delta = delta; }
    Vector2 GetPressPosition() const { return m_PressPosition; }
    void SetPressPosition(Vector2 position) { m_PressPosition = position; }
    float GetClickTime() const { return m_ClickTime; }
    void SetClickTime(float time) { m_ClickTime = time; }
    int32_t GetClickCount() const { return m_ClickCount; }
    void SetClickCount(int32_t count) { m_ClickCount = count; }
    Vector2 GetScrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(Vector2 delta) { m_ScrollDelta = delta; }
    bool GetUseDragThreshold() const { return m_UseDragThreshold; }
    void SetUseDragThreshold(bool use) { m_UseDragThreshold = use; }
    bool GetDragging() const { return m_Dragging; }
    void SetDragging(bool dragging) { m_Dragging = dragging; }
    PointerButton GetButton() const { return m_Button; }
    void SetButton(PointerButton button) { m_Button = button; }

    bool IsMoving() const { return m_Delta.GetSquaredLength() > 0.0f; }
    bool IsScrolling() const { return m_ScrollDelta.GetSquaredLength() > 0.0f; }
    Camera* GetEnterEventCamera() const;
    Camera* GetPressEventCamera() const;

    pravix::String* ToString() override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    pravix::Ref<GameObject> m_HoverTarget;
    pravix::Ref<GameObject> m_PressTarget;
    pravix::Ref<GameObject> m_LastPressTarget;
    pravix::Ref<GameObject> m_RawPressTarget;
    pravix::Ref<GameObject> m_DragTarget;
    RaycastResult m_CurrentRaycast;
    RaycastResult m_PressRaycast;
    pravix::Ref<pravix::List<pravix::Ref<GameObject>>> m_Hovered;
    bool m_ClickEligible = false;
    int32_t m_PointerId = -1;
    Vector2 m_Position{0.0f, 0.0f};
    Vector2 m_Delta{0.0f, 0.0f};
    Vector2 m_PressPosition{0.0f, 0.0f};
    float m_ClickTime = 0.0f;
    int32_t m_ClickCount = 0;
    Vector2 m_ScrollDelta{0.0f, 0.0f};
    bool m_UseDragThreshold = true;
    bool m_Dragging = false;
    PointerButton m_Button = PointerButton::Left;
};
} // namespace TessalyEngine::UI
