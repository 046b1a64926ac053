#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/IEnumerator.h"

namespace TessalyEngine
{
// What a coroutine yields to say when it continues. The native scheduler decides by the yielded
// object's class; the instructions hold nothing but their fields and may be yielded again.

// Continues after the scripts' Update of the first frame whose scaled time has passed the seconds.
class WaitForSeconds : public pravix::Object
{
    PRAVIX_OBJECT(WaitForSeconds, pravix::Object)
public:
    explicit WaitForSeconds(float inSeconds) : seconds(inSeconds) {}

    // The scheduler reads it right after the object header.
    PRAVIX_FIELD(seconds, pravix::kFieldPublic, float) = 0.0f;
};

// Continues after the physics step of the next fixed step (of this one, when yielded from FixedUpdate).
class WaitForFixedUpdate : public pravix::Object
{
    PRAVIX_OBJECT(WaitForFixedUpdate, pravix::Object)
public:
    WaitForFixedUpdate() = default;
};

// Continues at the end of the current frame, after it was rendered.
class WaitForEndOfFrame : public pravix::Object
{
    PRAVIX_OBJECT(WaitForEndOfFrame, pravix::Object)
public:
    WaitForEndOfFrame() = default;
};

// TessalyEngine.CustomWaitBase: a wait written in script code. The scheduler runs it as a nested
// coroutine that yields nothing each frame until KeepWaiting turns false.
class CustomWaitBase : public pravix::Object, public pravix::IEnumerator
{
    PRAVIX_OBJECT(CustomWaitBase, pravix::Object)
public:
    CustomWaitBase() = default;

    // Whether the coroutine keeps waiting: the subclass's test.
    PRAVIX_VIRTUAL_GETTER(bool, keepWaiting, KeepWaiting) = 0;

    PRAVIX_VIRTUAL_MESSAGE(bool, MoveNext) override { return KeepWaiting(); }
    PRAVIX_VIRTUAL_GETTER(pravix::Object*, Current, GetCurrent) override { return nullptr; }
    PRAVIX_VIRTUAL_MESSAGE(void, Reset) override {}
};

// TessalyEngine.RealtimeWait: waits for unscaled real time, so a time scale of 0 does not stop it.
class RealtimeWait : public CustomWaitBase
{
    PRAVIX_OBJECT(RealtimeWait, CustomWaitBase)
public:
    explicit RealtimeWait(float seconds);

    PRAVIX_VIRTUAL_GETTER(bool, keepWaiting, KeepWaiting) override;

    // In real seconds since start-up.
    PRAVIX_FIELD(waitUntil, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace TessalyEngine
