#pragma once
#include <cstdint>

#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// What the event system knows of one pointer: a touch, a mouse button, or the keyboard and controller.
class UICameraTouch : public pravix::Object
{
    PRAVIX_OBJECT(UICameraTouch, pravix::Object)
public:
    enum ClickMode : int32_t
    {
        kNoClick = 0,
        kAlwaysClick = 1,
        kClickUnlessMoved = 2,
    };

    UICameraTouch() = default;

    // Unscaled seconds since the press.
    float TimeSincePress();
    // Over an object of an interface other than the fallback target.
    bool IsOverUi();

    TessalyEngine::Vector2 pos;
    TessalyEngine::Vector2 delta;
    TessalyEngine::Vector2 totalDelta;
    pravix::Ref<TessalyEngine::Camera> pressCamera;
    pravix::Ref<TessalyEngine::GameObject> last;
    pravix::Ref<TessalyEngine::GameObject> current;
    pravix::Ref<TessalyEngine::GameObject> pressed;
    pravix::Ref<TessalyEngine::GameObject> dragged;
    float pressTime = 0.0f;
    float clickTime = 0.0f;
    ClickMode clickMode = kAlwaysClick;
    bool touchStarted = true;
    bool dragStarted = false;
    // Mouse polls still to come that report no movement.
    int32_t deltaSkipCount = 0;
};
} // namespace Game
