#pragma once
#include <cstdint>

#include "managed/engine/Rect.h"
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

    PRAVIX_MESSAGE(void, Update);

    void CreateControl() override { ConfigureControl(); }
    void DestroyControl() override;
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;
    void DrawGizmos() override;

    TessalyEngine::Rect ActiveArea() const { return m_TouchArea; }
    void SetActiveArea(TessalyEngine::Rect area);
    HelmTouchUnit AreaUnit() const { return static_cast<HelmTouchUnit>(m_AreaUnit); }
    void SetAreaUnit(HelmTouchUnit unit);

    // Settings, stored with the scene.
    int32_t stickTarget = static_cast<int32_t>(HelmTouchStickTarget::LeftStick);
    float scale = 1.0f;

private:
    friend struct HelmTouchTrackFields;

    int32_t m_AreaUnit = static_cast<int32_t>(HelmTouchUnit::Percent);
    TessalyEngine::Rect m_TouchArea;
    TessalyEngine::Rect m_WorldActiveArea;
    TessalyEngine::Vector3 m_PreviousPosition;
    TessalyEngine::Vector3 m_CurrentPosition;
    pravix::Ref<HelmTouch> m_CurrentTouch;
    bool m_ConfigDirty = false;
};
} // namespace Game
