#pragma once
#include <cstdint>
#include <type_traits>

// The per-frame touch list that scripts read: the shell's touch queue publishes one snapshot per
// frame and the engine's touch calls and the input manager read it. Main thread only.

// The record a script receives; the managed touch value copies it field for field.
struct TouchValue
{
    int32_t fingerId;
    float positionX;
    float positionY;
    float rawPositionX;
    float rawPositionY;
    float deltaPositionX;
    float deltaPositionY;
    float timeDelta;
    int32_t tapCount;
    int32_t phase;
    int32_t type;
    float pressure;
    float maximumPossiblePressure;
    float radius;
    float radiusVariance;
    float altitudeAngle;
    float azimuthAngle;
};

static_assert(std::is_standard_layout_v<TouchValue> && sizeof(TouchValue) == 68);

// The system's touch phases and types, as the touch value stores them.
enum TouchPhaseValue : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCancelled = 4,
};

enum TouchTypeValue : int32_t
{
    kTouchDirect = 0,
    kTouchIndirect = 1,
    kTouchStylus = 2,
};

constexpr uint32_t kMaxTouchCount = 128;

// The input frame counter: set to 1 when touch input starts, one more per published frame.
uint32_t GetInputFrameCounter();
void SetInputFrameCounter(uint32_t frame);

// Replaces the published snapshot; count is at most kMaxTouchCount.
void PublishTouches(const TouchValue* touches, uint32_t count);

uint32_t GetTouchCount();
// Copies the record at the index; false (nothing copied) at or past the published count.
bool GetTouch(uint32_t index, TouchValue& touch);
// Published touches that are neither ended nor cancelled and not indirect.
uint32_t GetActiveTouchCount();
