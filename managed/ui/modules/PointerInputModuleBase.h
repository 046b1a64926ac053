#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/ui/modules/InputModuleBase.h"

namespace TessalyEngine::UI
{
// How a mouse button changed this frame.
enum class ButtonFrameState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};

class MouseButtonEventData : public pravix::Object
{
    PRAVIX_OBJECT(MouseButtonEventData, pravix::Object)
public:
    MouseButtonEventData() = default;

    bool PressedThisFrame() const
    {
        return frameState == ButtonFrameState::Pressed || frameState == ButtonFrameState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const
    {
        return frameState == ButtonFrameState::Released || frameState == ButtonFrameState::PressedAndReleased;
    }

    ButtonFrameState frameState = ButtonFrameState::NotChanged;
    pravix::Ref<PointerEventRecord> buttonData;
};

class ButtonState : public pravix::Object
{
    PRAVIX_OBJECT(ButtonState, pravix::Object)
public:
    ButtonState() : m_EventData(pravix::NewObject<MouseButtonEventData>()) {}

    PointerButton GetButton() const { return m_Button; }
    void SetButton(PointerButton button) { m_Button = button; }
    MouseButtonEventData* GetEventData() const { return m_EventData; }
    void SetEventData(MouseButtonEventData* data) { m_EventData = data; }

private:
    PointerButton m_Button = PointerButton::Left;
    pravix::Ref<MouseButtonEventData> m_EventData;
};

// The mouse buttons' states of this frame; an entry is added on first request and never removed.
class MouseState : public pravix::Object
{
    PRAVIX_OBJECT(MouseState, pravix::Object)
public:
    MouseState() : m_TrackedButtons(pravix::NewObject<pravix::List<pravix::Ref<ButtonState>>>()) {}

    bool AnyPressesThisFrame();
    bool AnyReleasesThisFrame();
    ButtonState* GetButtonState(PointerButton button);
    void SetButtonState(PointerButton button, ButtonFrameState state, PointerEventRecord* record);

private:
    pravix::Ref<pravix::List<pravix::Ref<ButtonState>>> m_TrackedButtons;
};

// The input module for pointers: one record per pointer id kept across frames (mouse buttons -1, -2 and
// -3, touches by finger id), this frame's mouse state, and the hover and drag steps every pointer
// module shares.
class PointerInputModuleBase : public InputModuleBase
{
    PRAVIX_OBJECT(PointerInputModuleBase, InputModuleBase)
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    using RecordMap = pravix::Dictionary<int32_t, pravix::Ref<PointerEventRecord>>;

    PointerInputModuleBase();

    virtual MouseState* GetMousePointerState() { return GetMousePointerState(0); }
    virtual MouseState* GetMousePointerState(int32_t id);
    virtual void ProcessMove(PointerEventRecord* record);
    virtual void ProcessDrag(PointerEventRecord* record);
    bool IsPointerOverObject(int32_t pointerId) override;
    pravix::String* ToString() override;

    // The record of the id; created (and reported so) when absent and create is set.
    bool GetPointerRecord(int32_t id, PointerEventRecord*& record, bool create);
    void RemovePointerRecord(PointerEventRecord* record);
    PointerEventRecord* GetTouchPointerRecord(const Touch& touch, bool& pressed, bool& released);
    static void CopyPointerState(PointerEventRecord* from, PointerEventRecord* to);
    ButtonFrameState StateForMouseButton(int32_t buttonIndex);
    PointerEventRecord* GetLastPointerRecord(int32_t id);
    static bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useDragThreshold);
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* underPointer, BaseEventRecord* record);

protected:
    pravix::Ref<RecordMap> m_PointerData;

private:
    pravix::Ref<MouseState> m_MouseState;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ButtonFrameState)
