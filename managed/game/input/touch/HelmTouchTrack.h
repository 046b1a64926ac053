#pragma once
#include <cstdint>

#include "managed/engine/Rect.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchArea.h"

namespace Game
{
// An invisible area of the view that works as a trackpad: the finger's movement since the last update, in
// world units times the scale, feeds a stick as it is, with no dead zone.
class HelmTouchTrack : public HelmTouchArea<HelmTouchTrack>
{
    PRAVIX_OBJECT_THROUGH(HelmTouchTrack, HelmTouchControl, HelmTouchArea)
public:
    HelmTouchTrack();

    PRAVIX_MESSAGE(void, Update) { ConfigureIfChanged(); }

    void CreateControl() override { ConfigureControl(); }
    void DestroyControl() override { LetGo(m_CurrentTouch); }
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;

private:
    friend class HelmTouchArea<HelmTouchTrack>;
    SERIALIZED_FIELD_AS(m_AreaUnit, "areaUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_TouchArea, "touchArea", pravix::kFieldPrivate, TessalyEngine::Rect);

public:
    // Settings, stored with the scene.
    PRAVIX_FIELD(stickTarget, pravix::kFieldPublic, int32_t) = static_cast<int32_t>(HelmTouchStickTarget::LeftStick);
    PRAVIX_FIELD(scale, pravix::kFieldPublic, float) = 1.0f;

private:
    TessalyEngine::Vector3 m_PreviousPosition;
    TessalyEngine::Vector3 m_CurrentPosition;
    pravix::Ref<HelmTouch> m_CurrentTouch;
};
extern template class HelmTouchArea<HelmTouchTrack>;
} // namespace Game
