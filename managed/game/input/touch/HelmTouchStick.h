#pragma once
#include <cstdint>

#include "managed/engine/AnimationCurve.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchControl.h"
#include "managed/game/input/touch/HelmTouchSprite.h"

namespace Game
{
// The on-screen analog stick: a ring at the touch's origin and a knob that follows the finger within a
// reach; the knob's displacement over the reach, shaped per axis by the response curve, feeds a stick of
// the touch device. After release the knob, and the ring if asked, glide back to rest in a set time.
class HelmTouchStick : public HelmTouchControl
{
    PRAVIX_OBJECT(HelmTouchStick, HelmTouchControl)
public:
    HelmTouchStick();

    PRAVIX_MESSAGE(void, Update);

    void CreateControl() override;
    void DestroyControl() override;
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;
    void DrawGizmos() override;

    HelmTouchAnchor Anchor() const { return static_cast<HelmTouchAnchor>(m_Anchor); }
    void SetAnchor(HelmTouchAnchor anchor) { ChangeSetting(m_Anchor, static_cast<int32_t>(anchor)); }
    HelmTouchUnit OffsetUnit() const { return static_cast<HelmTouchUnit>(m_OffsetUnit); }
    void SetOffsetUnit(HelmTouchUnit unit) { ChangeSetting(m_OffsetUnit, static_cast<int32_t>(unit)); }
    TessalyEngine::Vector2 Offset() const { return m_Offset; }
    void SetOffset(TessalyEngine::Vector2 offset) { ChangeSetting(m_Offset, offset); }
    HelmTouchUnit AreaUnit() const { return static_cast<HelmTouchUnit>(m_AreaUnit); }
    void SetAreaUnit(HelmTouchUnit unit) { ChangeSetting(m_AreaUnit, static_cast<int32_t>(unit)); }
    TessalyEngine::Rect ActiveArea() const { return m_TouchArea; }
    void SetActiveArea(TessalyEngine::Rect area) { ChangeSetting(m_TouchArea, area); }
    bool HasTouch() const { return m_CurrentTouch.Get() != nullptr; }
    bool HasNoTouch() const { return m_CurrentTouch.Get() == nullptr; }
    // The sprite's once it is created, the control's before; setting does nothing before.
    TessalyEngine::Vector3 RingPosition();
    void SetRingPosition(TessalyEngine::Vector3 position);
    TessalyEngine::Vector3 KnobPosition();
    void SetKnobPosition(TessalyEngine::Vector3 position);
    TessalyEngine::Vector3 Value() const { return m_Value; }
    TessalyEngine::Vector3 RestPosition() const { return m_RestPosition; }

private:
    SERIALIZED_FIELD_AS(m_Anchor, "anchor", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchAnchor::BottomLeft);
    SERIALIZED_FIELD_AS(m_OffsetUnit, "offsetUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_Offset, "offset", pravix::kFieldPrivate,
                        TessalyEngine::Vector2) = TessalyEngine::Vector2(20.0f, 20.0f);
    SERIALIZED_FIELD_AS(m_AreaUnit, "areaUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_TouchArea, "touchArea", pravix::kFieldPrivate,
                        TessalyEngine::Rect) = TessalyEngine::Rect(0.0f, 0.0f, 50.0f, 100.0f);

public:
    // Settings, stored with the scene.
    PRAVIX_FIELD(stickTarget, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchStickTarget::LeftStick);
    PRAVIX_FIELD(lowerDeadZone, pravix::kFieldPublic, float) = 0.1f;
    PRAVIX_FIELD(upperDeadZone, pravix::kFieldPublic, float) = 0.9f;
    PRAVIX_FIELD(responseCurve, pravix::kFieldPublic, pravix::Ref<TessalyEngine::AnimationCurve>);
    PRAVIX_FIELD(dragRing, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(moveRingToTouch, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(returnRingToRest, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(returnDuration, pravix::kFieldPublic, float) = 0.1f;
    PRAVIX_FIELD(ringGraphic, pravix::kFieldPublic, pravix::Ref<HelmTouchSprite>);
    PRAVIX_FIELD(knobGraphic, pravix::kFieldPublic, pravix::Ref<HelmTouchSprite>);
    // In the knob sprite's size unit.
    PRAVIX_FIELD(knobReach, pravix::kFieldPublic, float) = 7.5f;

private:
    TessalyEngine::Vector3 m_RestPosition;
    TessalyEngine::Vector3 m_TouchOrigin;
    TessalyEngine::Vector3 m_KnobTarget;
    float m_RingReturnSpeed = 0.0f;
    float m_KnobReturnSpeed = 0.0f;
    TessalyEngine::Rect m_WorldActiveArea;
    float m_WorldKnobReach = 0.0f;
    TessalyEngine::Vector3 m_Value;
    pravix::Ref<HelmTouch> m_CurrentTouch;
};
} // namespace Game
