#pragma once
#include <cstdint>

#include "managed/engine/Rect.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchControl.h"

namespace Game
{
// An invisible area of the view that turns a finger's movement into swipes: the direction of the latest
// segment feeds a stick, and each recognised swipe or tap presses its button for exactly one update.
class HelmTouchSwipe : public HelmTouchControl
{
    PRAVIX_OBJECT(HelmTouchSwipe, HelmTouchControl)
public:
    HelmTouchSwipe();

    PRAVIX_MESSAGE(void, Update);

    void CreateControl() override {}
    void DestroyControl() override;
    void ConfigureControl() override;
    void SubmitControlState(uint64_t updateTick, float deltaTime) override;
    void CommitControlState(uint64_t updateTick, float deltaTime) override;
    void TouchBegan(HelmTouch* touch) override;
    void TouchMoved(HelmTouch* touch) override;
    void TouchEnded(HelmTouch* touch) override;
    void DrawGizmos() override;

    // The button of the direction the vector snaps to among the four; 0 for none.
    int32_t ButtonTargetForVector(TessalyEngine::Vector2 direction);

    TessalyEngine::Rect ActiveArea() const { return m_TouchArea; }
    void SetActiveArea(TessalyEngine::Rect area);
    HelmTouchUnit AreaUnit() const { return static_cast<HelmTouchUnit>(m_AreaUnit); }
    void SetAreaUnit(HelmTouchUnit unit);

    // Settings, stored with the scene. The threshold is in world units.
    float swipeThreshold = 0.1f;
    int32_t stickTarget = static_cast<int32_t>(HelmTouchStickTarget::None);
    int32_t snapDirections = 0;
    int32_t upButton = 0;
    int32_t downButton = 0;
    int32_t leftButton = 0;
    int32_t rightButton = 0;
    int32_t tapButton = 0;
    bool singleSwipe = false;

private:
    friend struct HelmTouchSwipeFields;

    int32_t m_AreaUnit = static_cast<int32_t>(HelmTouchUnit::Percent);
    TessalyEngine::Rect m_TouchArea;
    TessalyEngine::Rect m_WorldActiveArea;
    TessalyEngine::Vector3 m_Value;
    TessalyEngine::Vector3 m_BeganPosition;
    TessalyEngine::Vector3 m_SegmentStart;
    pravix::Ref<HelmTouch> m_CurrentTouch;
    bool m_Armed = false;
    int32_t m_NextButtonTarget = 0;
    int32_t m_LastButtonTarget = 0;
    bool m_ConfigDirty = false;
};
} // namespace Game
