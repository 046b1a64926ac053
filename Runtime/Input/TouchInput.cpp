#include "Runtime/Input/TouchInput.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace touchinput
{
// Read by the accelerometer samples on the motion queue's thread.
std::atomic<uint32_t> s_InputFrame{0};
TouchValue s_Published[kMaxTouchCount];
uint32_t s_PublishedCount = 0;
} // namespace touchinput

uint32_t GetInputFrameCounter()
{
    return touchinput::s_InputFrame.load();
}

void SetInputFrameCounter(uint32_t frame)
{
    touchinput::s_InputFrame.store(frame);
}

void PublishTouches(const TouchValue* touches, uint32_t count)
{
    count = std::min(count, kMaxTouchCount);
    if (count > 0)
        std::memcpy(touchinput::s_Published, touches, count * sizeof(TouchValue));
    touchinput::s_PublishedCount = count;
}

uint32_t GetTouchCount()
{
    return touchinput::s_PublishedCount;
}

bool GetTouch(uint32_t index, TouchValue& touch)
{
    if (index >= touchinput::s_PublishedCount)
        return false;
    touch = touchinput::s_Published[index];
    return true;
}

uint32_t GetActiveTouchCount()
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < touchinput::s_PublishedCount; i++)
    {
        const TouchValue& touch = touchinput::s_Published[i];
        if (touch.phase != kTouchEnded && touch.phase != kTouchCancelled && touch.type != kTouchIndirect)
            count++;
    }
    return count;
}
