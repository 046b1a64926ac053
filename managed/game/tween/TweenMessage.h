#pragma once
#include "Platform/Pravix/String.h"

// What the tween library logs.
namespace Game::TweenMessage
{
inline constexpr pravix::TextConstant<
    "Tween arguments come in key and value pairs: an odd number of elements was given.">
    OddArgumentCount{};
inline constexpr pravix::TextConstant<"A value tween needs onupdate, from and to; nothing starts."> ValueArgsMissing{};
inline pravix::String* ValueTypeUnsupported()
{
    return pravix::Literal<"A value tween runs a float, a 2-vector, a 3-vector, a rectangle or a colour; nothing "
                           "starts.">();
}
inline constexpr pravix::TextConstant<"A screen fade needs the screen fader; create it first. Nothing fades.">
    NoScreenFader{};
inline constexpr pravix::TextConstant<"A look tween needs something to look at; it ends."> LookNoTarget{};
inline constexpr pravix::TextConstant<"A tween's colour property names no colour property; it drives the default one.">
    BadColourProperty{};
inline constexpr pravix::TextConstant<"A tween's loop kind is none of None, Loop, PingPong; it runs once.">
    BadLoopKind{};
inline constexpr pravix::TextConstant<"A tween's ease names no easing curve; it eases by the default curve.">
    BadEaseCode{};
inline constexpr pravix::TextConstant<"A tween's space is neither World nor Self; it moves in the default space.">
    BadSpace{};
inline constexpr pravix::TextConstant<"A tween's callback is neither a message name nor a delegate; the tween ends.">
    CallbackNotText{};
inline constexpr pravix::TextConstant<"A path move needs at least two points; it ends."> PathTooShort{};
inline constexpr pravix::TextConstant<"A path move's points include a missing transform; it ends."> PathMissingPoint{};
inline constexpr pravix::TextConstant<"Lines are drawn with handles only in a scene editor; this segment is not drawn.">
    LineHandlesUnsupported{};
inline constexpr pravix::TextConstant<"Paths are drawn with handles only in a scene editor; this segment is not drawn.">
    PathHandlesUnsupported{};
inline constexpr pravix::TextConstant<"A look follow needs something to look at; nothing turns.">
    LookUpdateNeedsTarget{};
inline constexpr pravix::TextConstant<
    "An audio tween needs an audio source on its object or in its arguments; it ends.">
    AudioTweenNoSource{};
inline constexpr pravix::TextConstant<"An audio tween from a volume and pitch needs an audio source; nothing starts.">
    NoAudioSource{};
inline constexpr pravix::TextConstant<"An audio follow needs an audio source; nothing changes.">
    AudioUpdateNeedsSource{};
inline constexpr pravix::TextConstant<"A one-shot audio tween needs a clip; it ends."> OneShotNoClip{};
} // namespace Game::TweenMessage
