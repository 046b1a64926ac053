#pragma once
#include <cstdint>

#include "managed/engine/Serialization.h"
#include "managed/ui/modules/PointerInputModuleBase.h"

namespace TessalyEngine::UI
{
// The module that handles everything at once: the selection's update, keyboard and controller
// navigation with a repeat delay and rate, submit and cancel, touches, and the three mouse buttons.
class StandaloneInputModule : public PointerInputModuleBase
{
    PRAVIX_OBJECT(StandaloneInputModule, PointerInputModuleBase)
public:
    StandaloneInputModule();

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivate() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    bool SendUpdateToSelected();
    bool SendMoveToSelected();
    bool SendSubmitToSelected();
    Vector2 GetRawMoveVector();
    bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventRecord* record, bool pressed, bool released);
    void ProcessMouseEvent() { ProcessMouseEvent(0); }
    void ProcessMouseEvent(int32_t id);
    void ProcessMousePress(MouseButtonEventData* data);
    GameObject* GetFocusedObject() const { return m_CurrentFocusedGameObject; }

    pravix::String* GetHorizontalAxis() const { return m_HorizontalAxis; }
    void SetHorizontalAxis(pravix::String* name) { m_HorizontalAxis = name; }
    pravix::String* GetVerticalAxis() const { return m_VerticalAxis; }
    void SetVerticalAxis(pravix::String* name) { m_VerticalAxis = name; }
    pravix::String* GetSubmitButton() const { return m_SubmitButton; }
    void SetSubmitButton(pravix::String* name) { m_SubmitButton = name; }
    pravix::String* GetCancelButton() const { return m_CancelButton; }
    void SetCancelButton(pravix::String* name) { m_CancelButton = name; }
    float GetInputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void SetInputActionsPerSecond(float rate) { m_InputActionsPerSecond = rate; }
    float GetRepeatDelay() const { return m_RepeatDelay; }
    void SetRepeatDelay(float delay) { m_RepeatDelay = delay; }
    bool GetForceModuleActive() const { return m_ForceModuleActive; }
    void SetForceModuleActive(bool force) { m_ForceModuleActive = force; }
    [[deprecated("allowActivationOnMobileDevice has been deprecated. Use forceModuleActive instead "
                 "(TessalyUpgradable) -> forceModuleActive")]] bool
    GetAllowActivationOnMobileDevice() const
    {
        return m_ForceModuleActive;
    }
    [[deprecated("Mode is no longer needed on input module as it handles both mouse and keyboard "
                 "simultaneously.")]] int32_t
    GetInputMode() const
    {
        return 0;
    }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_HorizontalAxis, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_VerticalAxis, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_SubmitButton, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_CancelButton, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    SERIALIZED_FIELD(m_InputActionsPerSecond, pravix::kFieldPrivate, float) = 10.0f;
    SERIALIZED_FIELD(m_RepeatDelay, pravix::kFieldPrivate, float) = 0.5f;
    SERIALIZED_FIELD_WAS(m_ForceModuleActive, "m_AllowActivationOnMobileDevice", pravix::kFieldPrivate, bool) = false;
    float m_PrevActionTime = 0.0f;
    Vector2 m_LastMoveVector{0.0f, 0.0f};
    int32_t m_ConsecutiveMoveCount = 0;
    Vector2 m_LastMousePosition{0.0f, 0.0f};
    Vector2 m_MousePosition{0.0f, 0.0f};
    pravix::Ref<GameObject> m_CurrentFocusedGameObject;
};

// Touches only, with the left mouse button standing in for a touch on devices without touch. Obsolete:
// "TouchInputModule is no longer required as Touch input is now handled in StandaloneInputModule."
class TouchInputModule : public PointerInputModuleBase
{
    PRAVIX_OBJECT(TouchInputModule, PointerInputModuleBase)
public:
    TouchInputModule() = default;

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivate() override;
    void DeactivateModule() override;
    void Process() override;
    pravix::String* ToString() override;

    bool UseFakeInput();
    void FakeTouches();
    bool GetForceModuleActive() const { return m_ForceModuleActive; }
    void SetForceModuleActive(bool force) { m_ForceModuleActive = force; }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void ProcessTouchEvents();
    void ProcessTouchPress(PointerEventRecord* record, bool pressed, bool released);

    Vector2 m_LastMousePosition{0.0f, 0.0f};
    Vector2 m_MousePosition{0.0f, 0.0f};
    SERIALIZED_FIELD_WAS(m_ForceModuleActive, "m_AllowActivationOnStandalone", pravix::kFieldPrivate, bool) = false;
};

// The press and release steps of a pointer record that both modules share; touch marks the touch form,
// which also moves the hover on press and sends exit upward on release.
void ProcessPointerPress(PointerInputModuleBase& module, PointerEventRecord* record, bool pressed, bool released,
                         bool touch);
} // namespace TessalyEngine::UI
