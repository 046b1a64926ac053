#pragma once
#include "Platform/Pravix/String.h"

// The texts of the tween library's argument tables: their keys (all lower case, as the tables hold them
// once normalised) and the kind and variant values they carry. One text may serve several roles, and a
// callback's argument and receiver keys are the callback's key followed by Params or Target.
namespace Game::TweenText
{
inline pravix::String* Duration()
{
    return pravix::Literal<"duration">();
}
inline pravix::String* Delay()
{
    return pravix::Literal<"delay">();
}
inline pravix::String* EaseCode()
{
    return pravix::Literal<"ease">();
}
inline pravix::String* LoopKind()
{
    return pravix::Literal<"loop">();
}
inline pravix::String* ColourProperty()
{
    return pravix::Literal<"colourproperty">();
}
inline pravix::String* Space()
{
    return pravix::Literal<"space">();
}
inline pravix::String* IsLocal()
{
    return pravix::Literal<"islocal">();
}
inline pravix::String* IgnoreTimeScale()
{
    return pravix::Literal<"ignoretimescale">();
}
inline pravix::String* Id()
{
    return pravix::Literal<"id">();
}
inline pravix::String* Target()
{
    return pravix::Literal<"target">();
}
inline pravix::String* Name()
{
    return pravix::Literal<"name">();
}
inline pravix::String* Type()
{
    return pravix::Literal<"type">();
}
inline pravix::String* Method()
{
    return pravix::Literal<"method">();
}
} // namespace Game::TweenText
