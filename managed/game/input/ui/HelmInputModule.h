#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/ui/modules/PointerInputModuleBase.h"

namespace Game
{
class HelmAxis;
class HelmDevice;
class HelmStick;

// The event system's input module for the input library: the current device's stick or directional pad
// moves the selection with a hold-to-repeat timer on real time, one control submits and another cancels;
// the mouse presses, clicks, drags, scrolls and hovers as the UI package's pointer modules do. It has no
// touch path. Main thread.
class HelmInputModule : public TessalyEngine::UI::PointerInputModuleBase
{
    PRAVIX_OBJECT(HelmInputModule, TessalyEngine::UI::PointerInputModuleBase)
public:
    using PointerEventRecord = TessalyEngine::UI::PointerEventRecord;

    HelmInputModule();

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivate() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;
    void ProcessMove(PointerEventRecord* record) override;

    // Mirrors the device's most recently moved stick into the module's own direction stick.
    PRAVIX_MESSAGE(void, Update);

    HelmDevice* GetDevice();
    HelmAxis* GetSubmitControl();
    HelmAxis* GetCancelControl();
    void SetDeviceOverride(HelmDevice* device) { m_DeviceOverride = device; }
    HelmAxis* GetSubmitControlOverride() const { return m_SubmitControlOverride; }
    void SetSubmitControlOverride(HelmAxis* control) { m_SubmitControlOverride = control; }
    HelmAxis* GetCancelControlOverride() const { return m_CancelControlOverride; }
    void SetCancelControlOverride(HelmAxis* control) { m_CancelControlOverride = control; }
    HelmStick* GetDirectionOverride() const { return m_DirectionOverride; }
    void SetDirectionOverride(HelmStick* stick) { m_DirectionOverride = stick; }
    HelmStick* GetDirection() const { return m_Direction; }

    // Each over the last refresh of the input state.
    bool SubmitWentDown() const { return m_SubmitNow && !m_SubmitBefore; }
    bool SubmitWentUp() const { return m_SubmitBefore && !m_SubmitNow; }
    bool CancelWentDown() const { return m_CancelNow && !m_CancelBefore; }
    bool HasMove() const;
    bool HasNoMove() const { return !HasMove(); }
    bool MoveChanged() const;
    bool MoveDue();
    bool MouseMoved() const;
    bool MouseButtonWentDown();
    TessalyEngine::Vector2 GetMoveVector() const { return m_Move; }

    PRAVIX_FIELD(SubmitControlType, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(CancelControlType, pravix::kFieldPublic, int32_t) = 16;
    PRAVIX_FIELD(MoveThreshold, pravix::kFieldPublic, float) = 0.5f;
    PRAVIX_FIELD(RepeatStartDelay, pravix::kFieldPublic, float) = 0.8f;
    PRAVIX_FIELD(RepeatInterval, pravix::kFieldPublic, float) = 0.1f;
    PRAVIX_FIELD(SupportedWithoutMouse, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(MouseEnabled, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(SelectOnHover, pravix::kFieldPublic, bool) = false;

private:
    void RefreshInputState();
    bool SendUpdateSelected();
    bool SendMoveEvent();
    void PostponeNextMove();
    bool SendButtonEvents();
    void ProcessMouse();
    bool MouseNeedsProcessing(TessalyEngine::UI::MouseState* state, PointerEventRecord* left);
    void ProcessButtonPress(TessalyEngine::UI::MouseButtonEventData* data);

    pravix::Ref<HelmDevice> m_DeviceOverride;
    pravix::Ref<HelmAxis> m_SubmitControlOverride;
    pravix::Ref<HelmAxis> m_CancelControlOverride;
    pravix::Ref<HelmStick> m_DirectionOverride;
    pravix::Ref<HelmStick> m_Direction;
    TessalyEngine::Vector3 m_MousePosition{0.0f, 0.0f, 0.0f};
    TessalyEngine::Vector3 m_LastMousePosition{0.0f, 0.0f, 0.0f};
    TessalyEngine::Vector2 m_Move{0.0f, 0.0f};
    TessalyEngine::Vector2 m_LastMove{0.0f, 0.0f};
    bool m_SubmitNow = false;
    bool m_SubmitBefore = false;
    bool m_CancelNow = false;
    bool m_CancelBefore = false;
    float m_NextMoveTime = 0.0f;
    float m_LastMoveTime = 0.0f;
};
} // namespace Game
