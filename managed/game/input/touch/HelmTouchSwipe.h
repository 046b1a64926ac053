#pragma once
#include <cstdint>

#include "managed/engine/Rect.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchArea.h"

namespace Game
{
// An invisible area of the view that turns a finger's movement into swipes: the direction of the latest
// segment feeds a stick, and each recognised swipe or tap presses its button for exactly one update.
class HelmTouchSwipe : public HelmTouchArea<HelmTouchSwipe>
{
    PRAVIX_OBJECT_THROUGH(HelmTouchSwipe, HelmTouchControl, HelmTouchArea)
public:
    HelmTouchSwipe();

    PRAVIX_MESSAGE(void, Update) { ConfigureIfChanged(); }

    void CreateControl() override {}
    void DestroyControl() override { LetGo(m_CurrentTouch); }
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;

    // The button of the direction the vector snaps to among the four; 0 for none.
    int32_t ButtonTargetForVector(TessalyEngine::Vector2 direction);

private:
    friend class HelmTouchArea<HelmTouchSwipe>;
    SERIALIZED_FIELD_AS(m_AreaUnit, "areaUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_TouchArea, "touchArea", pravix::kFieldPrivate, TessalyEngine::Rect);

public:
    // Settings, stored with the scene. The threshold is in world units.
    PRAVIX_FIELD(swipeThreshold, pravix::kFieldPublic, float) = 0.1f;
    PRAVIX_FIELD(stickTarget, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchStickTarget::None);
    PRAVIX_FIELD(snapDirections, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(upButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(downButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(leftButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(rightButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(tapButton, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(singleSwipe, pravix::kFieldPublic, bool) = false;

private:
    TessalyEngine::Vector3 m_Value;
    TessalyEngine::Vector3 m_BeganPosition;
    TessalyEngine::Vector3 m_SegmentStart;
    pravix::Ref<HelmTouch> m_CurrentTouch;
    bool m_Armed = false;
    int32_t m_NextButtonTarget = 0;
    int32_t m_LastButtonTarget = 0;
};
extern template class HelmTouchArea<HelmTouchSwipe>;
} // namespace Game
