#pragma once
#include "managed/engine/Rect.h"
#include "managed/game/input/touch/HelmTouchControl.h"

namespace Game
{
// What the invisible controls that answer a rectangle of the view share: the rectangle, in its unit, is turned
// into world space when the control is configured and drawn as a yellow gizmo. No managed class of its own:
// each control's managed base stays HelmTouchControl, and each stores its own rectangle and unit, saved with the
// scene as "touchArea" and "areaUnit".
template <class Self> class HelmTouchArea : public HelmTouchControl
{
public:
    HelmTouchArea() = default;
    explicit HelmTouchArea(pravix::NoInitTag tag) : HelmTouchControl(tag) {}

    void ConfigureControl() override;
    void DrawGizmos() override;

    TessalyEngine::Rect ActiveArea() const { return Me().m_TouchArea; }
    void SetActiveArea(TessalyEngine::Rect area) { ChangeSetting(Me().m_TouchArea, area); }
    HelmTouchUnit AreaUnit() const { return static_cast<HelmTouchUnit>(Me().m_AreaUnit); }
    void SetAreaUnit(HelmTouchUnit unit) { ChangeSetting(Me().m_AreaUnit, static_cast<int32_t>(unit)); }

protected:
    TessalyEngine::Rect m_WorldActiveArea;

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }
};
} // namespace Game
