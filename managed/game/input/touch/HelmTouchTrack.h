#pragma once
#include <cstdint>

#include "managed/engine/Rect.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchControl.h"

namespace Game
{
// An invisible area of the view that works as a trackpad: the finger's movement since the last update, in
// world units times the scale, feeds a stick as it is, with no dead zone.
class HelmTouchTrack : public HelmTouchControl
{
    PRAVIX_OBJECT(HelmTouchTrack, HelmTouchControl)
public:
    HelmTouchTrack();

    PRAVIX_MESSAGE(void, Update) { ConfigureIfChanged(); }

    void CreateControl() override { ConfigureControl(); }
    void DestroyControl() override { LetGo(m_CurrentTouch); }
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;
    void DrawGizmos() override;

    TessalyEngine::Rect ActiveArea() const { return m_TouchArea; }
    void SetActiveArea(TessalyEngine::Rect area) { ChangeSetting(m_TouchArea, area); }
    HelmTouchUnit AreaUnit() const { return static_cast<HelmTouchUnit>(m_AreaUnit); }
    void SetAreaUnit(HelmTouchUnit unit) { ChangeSetting(m_AreaUnit, static_cast<int32_t>(unit)); }

private:
    SERIALIZED_FIELD_AS(m_AreaUnit, "areaUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_TouchArea, "touchArea", pravix::kFieldPrivate, TessalyEngine::Rect);

public:
    // Settings, stored with the scene.
    PRAVIX_FIELD(stickTarget, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchStickTarget::LeftStick);
    PRAVIX_FIELD(scale, pravix::kFieldPublic, float) = 1.0f;

private:
    TessalyEngine::Rect m_WorldActiveArea;
    TessalyEngine::Vector3 m_PreviousPosition;
    TessalyEngine::Vector3 m_CurrentPosition;
    pravix::Ref<HelmTouch> m_CurrentTouch;
};
} // namespace Game
