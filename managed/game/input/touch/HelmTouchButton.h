#pragma once
#include <cstdint>

#include "managed/engine/Serialization.h"
#include "managed/engine/Vector3.h"
#include "managed/game/input/touch/HelmTouchControl.h"
#include "managed/game/input/touch/HelmTouchSprite.h"

namespace Game
{
// The on-screen button: pressed by a touch that begins on its sprite until that touch ends, or, while no
// touch owns it, by any finger over it; submitted once per input tick into one button of the touch device.
class HelmTouchButton : public HelmTouchControl
{
    PRAVIX_OBJECT(HelmTouchButton, HelmTouchControl)
public:
    HelmTouchButton();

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

    bool State() const { return m_ButtonState; }
    void SetState(bool state);
    // The sprite's once it is created, the control's before.
    TessalyEngine::Vector3 Position();
    void SetPosition(TessalyEngine::Vector3 position);
    HelmTouchAnchor Anchor() const { return static_cast<HelmTouchAnchor>(m_Anchor); }
    void SetAnchor(HelmTouchAnchor anchor) { ChangeSetting(m_Anchor, static_cast<int32_t>(anchor)); }
    TessalyEngine::Vector2 Offset() const { return m_Offset; }
    void SetOffset(TessalyEngine::Vector2 offset) { ChangeSetting(m_Offset, offset); }
    HelmTouchUnit OffsetUnit() const { return static_cast<HelmTouchUnit>(m_OffsetUnit); }
    void SetOffsetUnit(HelmTouchUnit unit) { ChangeSetting(m_OffsetUnit, static_cast<int32_t>(unit)); }

private:
    SERIALIZED_FIELD_AS(m_Anchor, "anchor", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchAnchor::BottomRight);
    SERIALIZED_FIELD_AS(m_OffsetUnit, "offsetUnit", pravix::kFieldPrivate,
                        int32_t) = static_cast<int32_t>(HelmTouchUnit::Percent);
    SERIALIZED_FIELD_AS(m_Offset, "offset", pravix::kFieldPrivate,
                        TessalyEngine::Vector2) = TessalyEngine::Vector2(-10.0f, 10.0f);

public:
    // Settings, stored with the scene.
    PRAVIX_FIELD(keepAspect, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(buttonCode, pravix::kFieldPublic, int32_t) = 15;
    PRAVIX_FIELD(pressOnSlideIn, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(releaseOnSlideOut, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(buttonSprite, pravix::kFieldPublic, pravix::Ref<HelmTouchSprite>);

private:
    bool m_ButtonState = false;
    pravix::Ref<HelmTouch> m_CurrentTouch;
};
} // namespace Game
