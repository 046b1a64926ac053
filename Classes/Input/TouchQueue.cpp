#include "Classes/Input/TouchQueue.h"

#include <algorithm>
#include <vector>

#include "Classes/Input/GameControllers.h"
#include "Classes/Input/InputEnvironment.h"
#include "Classes/Input/MotionSensors.h"
#include "Platform/iOS/UIKit/DeviceOrientation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/MotionInput.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/SplashScreenService.h"

namespace touchqueue
{
struct TouchSlot
{
    TouchValue value{};
    ios::TouchRef touch;
    // The input frame in which the slot last changed.
    uint32_t frameStamp = 0;
    // How many input-device updates the shell had asked for when the slot last changed.
    uint32_t deviceUpdateStamp = 0;
    double lastTimestamp = 0.0;
    int32_t deferredPhase = 0;
};

// The queue's slots, its published frame and the views it tracks.
struct TouchQueueState
{
    TouchSlot slots[kMaxTouchCount];
    uint32_t highWater = 0;
    // Each published touch keeps its own reference, as the published records do.
    ios::TouchRef publishedTouches[kMaxTouchCount];
    TouchValue publishedValues[kMaxTouchCount];
    std::vector<const void*> ignoredViews;
    std::vector<const void*> gameViews;
    bool touchInputInitialised = false;
    uint32_t deviceUpdateCount = 0;
};

TouchQueueState s_Queue;

bool IsFinished(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCancelled;
}

bool Contains(const std::vector<const void*>& views, const void* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

void Remove(std::vector<const void*>& views, const void* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void ResetWithPhase(TouchSlot& slot, int32_t phase)
{
    slot.value.deltaPositionX = slot.value.deltaPositionY = 0.0f;
    slot.value.timeDelta = 0.0f;
    slot.value.tapCount = 0;
    slot.value.phase = phase;
    slot.deferredPhase = 0;
    slot.value.pressure = slot.value.maximumPossiblePressure = 1.0f;
    slot.value.altitudeAngle = slot.value.azimuthAngle = 0.0f;
}

bool DetectForceTouch()
{
    static const bool available =
        GetInputEnvironment().IsSystemVersionAtLeast(9, 0) && GetInputEnvironment().IsForceTouchAvailable();
    return available;
}

bool DetectStylusSupport()
{
    static const bool available = GetInputEnvironment().IsSystemVersionAtLeast(9, 1) && IsStylusCapableDevice();
    return available;
}

// -1 when all 128 are taken.
int FindSlot(const ios::Touch* touch, uint32_t frame)
{
    for (uint32_t i = 0; i < s_Queue.highWater; i++)
    {
        const TouchSlot& slot = s_Queue.slots[i];
        if (slot.touch.get() == touch && !IsFinished(slot.deferredPhase) &&
            (slot.frameStamp < frame || !IsFinished(slot.value.phase)))
            return static_cast<int>(i);
    }
    return -1;
}

int TakeFreeSlot(const ios::TouchRef& touch)
{
    for (uint32_t i = 0; i < kMaxTouchCount; i++)
    {
        if (!s_Queue.slots[i].touch)
        {
            s_Queue.slots[i].touch = touch;
            s_Queue.highWater = std::max(s_Queue.highWater, i + 1);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MergeTouch(const ios::TouchRef& touch, uint32_t frame)
{
    InputEnvironment& environment = GetInputEnvironment();
    int index = FindSlot(touch.get(), frame);
    if (index < 0)
        index = TakeFreeSlot(touch);
    if (index < 0)
    {
        ErrorString("Out of free touches!");
        return;
    }
    TouchSlot& slot = s_Queue.slots[index];
    const int32_t phase = static_cast<int32_t>(touch->phase);
    if (phase == kTouchBegan)
    {
        slot.lastTimestamp = touch->timestamp;
        ResetWithPhase(slot, phase);
    }
    else if (slot.frameStamp < frame)
        ResetWithPhase(slot, phase);
    else if (IsFinished(phase))
    {
        // A second event in the frame: scripts still see began this frame, the end in the next.
        if (slot.value.phase == kTouchBegan)
            slot.deferredPhase = phase;
        else
            slot.value.phase = phase;
    }
    else if (phase == kTouchMoved && slot.value.phase == kTouchStationary)
        slot.value.phase = kTouchMoved;

    const bool inGameView = Contains(s_Queue.gameViews, touch->view) && environment.GameView() != nullptr;
    const void* measuringView = inGameView ? environment.GameView() : touch->view;
    const ios::Size bounds =
        inGameView && measuringView != touch->view ? environment.ViewBounds(measuringView) : touch->viewBounds;

    if (environment.IsSystemVersionAtLeast(9, 0))
        slot.value.type = static_cast<int32_t>(touch->type);
    ios::Point location = touch->LocationInView(measuringView);
    ios::Point previous = touch->PreviousLocationInView(measuringView);
    location = ios::Point{static_cast<float>(location.x), static_cast<float>(location.y)};
    previous = ios::Point{static_cast<float>(previous.x), static_cast<float>(previous.y)};
    // The precise-touch path (stylus angles) is off on this platform: the start-up options clear it.
    const TouchScreenPoint position = TouchPointToScreen(location, bounds);
    const TouchScreenPoint previousPosition = TouchPointToScreen(previous, bounds);
    slot.value.positionX = position.x;
    slot.value.positionY = position.y;
    slot.value.rawPositionX = static_cast<float>(location.x);
    slot.value.rawPositionY = static_cast<float>(location.y);
    slot.value.deltaPositionX += position.x - previousPosition.x;
    slot.value.deltaPositionY += position.y - previousPosition.y;
    if (environment.IsSystemVersionAtLeast(8, 0))
    {
        slot.value.radius = static_cast<float>(touch->majorRadius);
        slot.value.radiusVariance = static_cast<float>(touch->majorRadiusTolerance);
    }
    slot.value.tapCount = touch->tapCount;
    slot.value.timeDelta += static_cast<float>(std::max(0.0, touch->timestamp - slot.lastTimestamp));
    slot.lastTimestamp = touch->timestamp;
    slot.frameStamp = frame;
    slot.deviceUpdateStamp = s_Queue.deviceUpdateCount;
    if (slot.value.type == kTouchStylus || DetectForceTouch())
    {
        slot.value.pressure = static_cast<float>(touch->force);
        slot.value.maximumPossiblePressure = static_cast<float>(touch->maximumPossibleForce);
    }
    if (slot.value.timeDelta < 0.0f)
        slot.value.timeDelta = 0.0f;
    if (slot.lastTimestamp < 0.0)
        slot.lastTimestamp = 0.0;
}
void FreeSlot(uint32_t index)
{
    TouchSlot& slot = s_Queue.slots[index];
    slot.value.fingerId = static_cast<int32_t>(index);
    slot.touch.reset();
    slot.frameStamp = 0;
    slot.deviceUpdateStamp = 0;
    slot.value.phase = kTouchCancelled;
    slot.deferredPhase = 0;
}

// Touch input starts afresh on the first frame the game may see it: fingers from the frames whose
// input was withheld are forgotten, but the events that arrived for this frame are its first input.
void RestartTouchInputKeeping(uint32_t deviceUpdate)
{
    SetInputFrameCounter(1);
    uint32_t highest = 0;
    for (uint32_t i = 0; i < s_Queue.highWater; i++)
    {
        if (s_Queue.slots[i].touch && s_Queue.slots[i].deviceUpdateStamp < deviceUpdate)
            FreeSlot(i);
        if (s_Queue.slots[i].touch)
            highest = i + 1;
    }
    s_Queue.highWater = highest;
    ClearAccelerationQueue();
}
} // namespace touchqueue

void EngineTouchesBegan(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineQueueTouches(touches, event);
}

void EngineTouchesMoved(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineQueueTouches(touches, event);
}

void EngineTouchesEnded(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineQueueTouches(touches, event);
}

void EngineTouchesCancelled(const ios::TouchSet& touches, const ios::TouchEvent& event)
{
    EngineQueueTouches(touches, event);
}

void EngineQueueTouches(const ios::TouchSet& changed, const ios::TouchEvent& event)
{
    using namespace touchqueue;
    const uint32_t frame = GetInputFrameCounter();
    for (const ios::TouchRef& touch : changed)
    {
        if (touch && !Contains(s_Queue.ignoredViews, touch->view))
            MergeTouch(touch, frame);
    }
    // A finger the system stopped reporting without an end is cancelled.
    for (uint32_t i = 0; i < s_Queue.highWater; i++)
    {
        TouchSlot& slot = s_Queue.slots[i];
        if (slot.touch && !IsFinished(slot.value.phase) && !IsFinished(slot.deferredPhase) &&
            !event.Contains(slot.touch.get()))
        {
            slot.value.phase = kTouchCancelled;
            ErrorString("Stale touch detected!");
        }
    }
}

void EnginePumpTouches()
{
    using namespace touchqueue;
    const uint32_t frame = GetInputFrameCounter();
    if (s_Queue.highWater == 0)
    {
        PublishTouches(nullptr, 0);
        SetInputFrameCounter(frame + 1);
    }
    else
    {
        for (uint32_t i = 0; i < s_Queue.highWater; i++)
        {
            TouchSlot& slot = s_Queue.slots[i];
            if (slot.frameStamp < frame && slot.touch && !IsFinished(slot.value.phase) &&
                IsFinished(slot.deferredPhase))
            {
                slot.value.phase = slot.deferredPhase;
                slot.deferredPhase = 0;
                slot.value.deltaPositionX = slot.value.deltaPositionY = 0.0f;
                slot.frameStamp = frame;
            }
        }
        for (uint32_t i = 0; i < s_Queue.highWater; i++)
        {
            TouchSlot& slot = s_Queue.slots[i];
            if (slot.frameStamp < frame && slot.touch && !IsFinished(slot.value.phase))
            {
                slot.value.phase = kTouchStationary;
                slot.value.deltaPositionX = slot.value.deltaPositionY = 0.0f;
                slot.frameStamp = frame;
            }
        }
        uint32_t published = 0;
        for (uint32_t i = 0; i < s_Queue.highWater; i++)
        {
            if (s_Queue.slots[i].touch)
            {
                s_Queue.publishedValues[published] = s_Queue.slots[i].value;
                s_Queue.publishedTouches[published] = s_Queue.slots[i].touch;
                published++;
            }
        }
        for (uint32_t i = published; i < kMaxTouchCount && s_Queue.publishedTouches[i]; i++)
            s_Queue.publishedTouches[i].reset();
        PublishTouches(s_Queue.publishedValues, published);
        SetInputFrameCounter(frame + 1);
        uint32_t highest = 0;
        for (uint32_t i = 0; i < s_Queue.highWater; i++)
        {
            TouchSlot& slot = s_Queue.slots[i];
            if (slot.touch && IsFinished(slot.value.phase))
                slot.touch.reset();
            if (slot.touch)
                highest = i + 1;
        }
        s_Queue.highWater = highest;
    }
    SimulateMouseWithTouches(0);
    PollGameControllers();
}

void EngineInitTouchInput()
{
    SetInputFrameCounter(1);
    ResetTouchSlots();
    ClearAccelerationQueue();
}

void ResetTouchSlots()
{
    using namespace touchqueue;
    s_Queue.highWater = 0;
    PublishTouches(nullptr, 0);
    for (ios::TouchRef& touch : s_Queue.publishedTouches)
        touch.reset();
    for (uint32_t i = 0; i < kMaxTouchCount; i++)
        FreeSlot(i);
}

void EngineShutdownInput()
{
    // An engine started again starts its touch input afresh too.
    touchqueue::s_Queue.touchInputInitialised = false;
    ResetTouchSlots();
    ClearAccelerationQueue();
    if (ios::IsGeneratingDeviceOrientationNotifications())
        ios::EndGeneratingDeviceOrientationNotifications();
}

void EngineRegisterTouchView(const void* view, TouchViewMode mode)
{
    using namespace touchqueue;
    Remove(s_Queue.ignoredViews, view);
    Remove(s_Queue.gameViews, view);
    if (mode == kTouchViewIgnored)
        s_Queue.ignoredViews.push_back(view);
    else if (mode == kTouchViewGameView)
        s_Queue.gameViews.push_back(view);
}

TouchScreenPoint TouchPointToScreen(ios::Point point, ios::Size viewBounds)
{
    ios::Size screen = GetInputEnvironment().ScreenPixelSize();
    if (screen.width == 0.0 && screen.height == 0.0)
        screen = viewBounds;
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    return TouchScreenPoint{static_cast<float>(width * (point.x / viewBounds.width)),
                            static_cast<float>(height * (1.0 - point.y / viewBounds.height))};
}

bool IsTouchPressureSupported()
{
    static const bool supported = touchqueue::DetectForceTouch() || touchqueue::DetectStylusSupport();
    return supported;
}

bool IsMultiTouchEnabled()
{
    return GetInputEnvironment().IsMultipleTouchEnabled();
}

void EngineUpdateInputDevices()
{
    using namespace touchqueue;
    // The events queued since the previous call carry this count.
    const uint32_t deviceUpdate = s_Queue.deviceUpdateCount++;
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    SplashScreenService* splash = GetSplashScreenService();
    if (splash != nullptr && splash->IsWithholdingInput())
        return;
    if (!s_Queue.touchInputInitialised)
    {
        RestartTouchInputKeeping(deviceUpdate);
        s_Queue.touchInputInitialised = true;
    }
    SampleMotionSensors();
    EnginePumpTouches();
}
