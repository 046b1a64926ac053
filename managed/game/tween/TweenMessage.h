#pragma once
#include "Platform/Pravix/String.h"

// What the tween library logs.
namespace Game::TweenMessage
{
inline pravix::String* OddArgumentCount()
{
    return pravix::Literal<"Tween arguments come in key and value pairs: an odd number of elements was given.">();
}
inline pravix::String* ValueArgsMissing()
{
    return pravix::Literal<"A value tween needs onupdate, from and to; nothing starts.">();
}
inline pravix::String* ValueTypeUnsupported()
{
    return pravix::Literal<"A value tween runs a float, a 2-vector, a 3-vector, a rectangle or a colour; nothing "
                           "starts.">();
}
inline pravix::String* NoScreenFader()
{
    return pravix::Literal<"A screen fade needs the screen fader; create it first. Nothing fades.">();
}
inline pravix::String* LookNoTarget()
{
    return pravix::Literal<"A look tween needs something to look at; it ends.">();
}
inline pravix::String* BadColourProperty()
{
    return pravix::Literal<"A tween's colour property names no colour property; it drives the default one.">();
}
inline pravix::String* BadLoopKind()
{
    return pravix::Literal<"A tween's loop kind is none of None, Loop, PingPong; it runs once.">();
}
inline pravix::String* BadEaseCode()
{
    return pravix::Literal<"A tween's ease names no easing curve; it eases by the default curve.">();
}
inline pravix::String* BadSpace()
{
    return pravix::Literal<"A tween's space is neither World nor Self; it moves in the default space.">();
}
inline pravix::String* CallbackNotText()
{
    return pravix::Literal<"A tween's callback is neither a message name nor a delegate; the tween ends.">();
}
inline pravix::String* PathTooShort()
{
    return pravix::Literal<"A path move needs at least two points; it ends.">();
}
inline pravix::String* PathMissingPoint()
{
    return pravix::Literal<"A path move's points include a missing transform; it ends.">();
}
inline pravix::String* LineHandlesUnsupported()
{
    return pravix::Literal<"Lines are drawn with handles only in a scene editor; this segment is not drawn.">();
}
inline pravix::String* PathHandlesUnsupported()
{
    return pravix::Literal<"Paths are drawn with handles only in a scene editor; this segment is not drawn.">();
}
inline pravix::String* LookUpdateNeedsTarget()
{
    return pravix::Literal<"A look follow needs something to look at; nothing turns.">();
}
inline pravix::String* AudioTweenNoSource()
{
    return pravix::Literal<"An audio tween needs an audio source on its object or in its arguments; it ends.">();
}
inline pravix::String* NoAudioSource()
{
    return pravix::Literal<"An audio tween from a volume and pitch needs an audio source; nothing starts.">();
}
inline pravix::String* AudioUpdateNeedsSource()
{
    return pravix::Literal<"An audio follow needs an audio source; nothing changes.">();
}
inline pravix::String* OneShotNoClip()
{
    return pravix::Literal<"A one-shot audio tween needs a clip; it ends.">();
}
} // namespace Game::TweenMessage
